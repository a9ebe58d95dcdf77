// The skin shop's turntable in the shipped main scene: a real unit wearing the skin the player
// looks at, filmed by a camera of its own that works only while the shop is open.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/Game.h"
#include "economy/SkinData.h"
#include "economy/SkinsBase.h"
#include "fortress/Fortress.h"
#include "fortress/FortressableUnit.h"
#include "fortress/Unit.h"
#include "fortress/UnitData.h"
#include "fortress/UnitPlace.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/RawImage.h"
#include "ui/ShopButton.h"
#include "ui/ShopItemUI.h"
#include "ui/ShopUI.h"
#include "ui/SkinPreview.h"
#include "support/ScriptedGame.h"

namespace {

using fortfire::SkinPreview;

// Fixture that starts one scripted game per test and keeps raw pointers into it. `play` owns the
// game, so `game`, `preview` and `shopButton` are valid only between SetUp and TearDown.
class ShopPreview : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fixed seed gives each run the same starting conditions.
    play = std::make_unique<fortfire::testing::ScriptedGame>("shop-preview",
                                                             fortfire::testing::ScriptedGame::Options{.seed = 5});
    game = &play->game();
    game->engine().Step(6.0);  // start-up into the main scene's menu
    preview = game->Find<SkinPreview>();
    shopButton = game->Find<fortfire::ShopButton>();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests and helpers use
    // these pointers without checking them again.
    ASSERT_NE(preview, nullptr);
    ASSERT_NE(shopButton, nullptr);
    ASSERT_NE(preview->PreviewCamera(), nullptr);
  }
  void TearDown() override { play.reset(); }
  platform::GameObject* Find(const std::string& path) { return game->engine().ActiveScene().Find(path); }
  // Tells whether the preview camera is in the engine's current camera list. The list is fetched
  // afresh on each call, so the answer follows the shop as it opens and closes.
  bool Filming() const {
    auto cameras = platform::Camera::allCameras();
    return std::find(cameras.begin(), cameras.end(), preview->PreviewCamera()) != cameras.end();
  }
  // Goes through the button's own handler, then steps half a second so the opened shop has had
  // frames to run before anything is checked.
  void Open() {
    shopButton->OnOpenButton();
    game->engine().Step(0.5);
  }
  void Close() {
    shopButton->OnCloseButton();
    game->engine().Step(0.5);
  }
  // Clicks a slot of the page on display. The number is a position on that page and not a skin:
  // after scrolling, the same slot stands for another skin.
  void Tap(int slot) {
    Find("Canvas/Shop/Content/Panel/Slots/Slot" + std::to_string(slot))
        ->GetComponent<fortfire::ShopItemUI>()
        ->OnClick();
  }
  // How many of the turntable unit's renderers wear the skin `id`.
  int Wearing(const std::string& id) const {
    // Returns -1 when no unit is shown or the id is unknown, so a broken setup can't pass for "no
    // part wears it", which is 0. Only the first material slot is compared, and the slot count is
    // tested first because a renderer may have none.
    fortfire::FortressableUnit* unit = preview->ShownUnit();
    const fortfire::SkinData* skin = fortfire::SkinsBase::GetSkinByID(id);
    if (!unit || !skin) return -1;
    int n = 0;
    for (auto* r : unit->gameObject().GetComponentsInChildren<platform::MeshRenderer>(true))
      n += r->SlotCount() > 0 && r->SlotMaterial(0) == skin->Material() ? 1 : 0;
    return n;
  }
  // The first fortress on the player's side, or null if the scene has none.
  fortfire::Fortress* PlayerFortress() {
    for (auto* f : game->engine().ActiveScene().FindObjectsOfType<fortfire::Fortress>())
      if (f->Fraction() == fortfire::FractionSide::PlayerFortress) return f;
    return nullptr;
  }

  std::unique_ptr<fortfire::testing::ScriptedGame> play;
  fortfire::Game* game = nullptr;
  SkinPreview* preview = nullptr;
  fortfire::ShopButton* shopButton = nullptr;
};

TEST_F(ShopPreview, OnlyThePreviewCameraSeesTheStageAndOnlyWhileTheShopIsOpen) {
  const auto previewLayer = platform::Layers::IndexOf("Preview");
  ASSERT_TRUE(previewLayer.has_value());
  platform::Camera* main = platform::Camera::main();
  ASSERT_NE(main, nullptr);
  EXPECT_NE(main, preview->PreviewCamera());
  EXPECT_FALSE(main->cullingMask().Contains(*previewLayer)) << "the battlefield camera must not draw the stage";
  // The mask must hold exactly one bit, that of the preview layer: an index of 3, for instance,
  // would need the mask 8. One more bit would let the battlefield into the picture.
  EXPECT_EQ(preview->PreviewCamera()->cullingMask(), platform::LayerMask(1u << *previewLayer));
  EXPECT_FALSE(Filming()) << "no preview cost while the shop is closed";

  Open();
  EXPECT_TRUE(Filming());
  auto* view = Find("Canvas/Shop/Content/Stage/View")->GetComponent<platform::RawImage>();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->texture(), nullptr);
  EXPECT_EQ(view->texture(), preview->PreviewCamera()->targetTexture()) << "the panel shows what the camera films";
  ASSERT_NE(preview->ShownUnit(), nullptr);
  // Everything on the stage, the unit's parts included, is on the preview layer; everything the
  // main camera should draw is on a layer it draws.
  const platform::GameObject& stage = preview->gameObject();
  for (auto* r : game->engine().ActiveScene().FindObjectsOfType<platform::MeshRenderer>(true)) {
    bool onStage = false;
    // Walks from the renderer up through its parents. Reaching the stage object at any height, the
    // renderer's own object included, counts as being on stage.
    for (const platform::Transform* t = &r->transform(); t; t = t->parent()) onStage |= &t->gameObject() == &stage;
    if (onStage)
      EXPECT_EQ(r->gameObject().layer(), *previewLayer) << r->gameObject().Path();
    else
      EXPECT_TRUE(main->cullingMask().Contains(r->gameObject().layer())) << r->gameObject().Path();
  }

  Close();
  EXPECT_FALSE(Filming());
  EXPECT_FALSE(preview->IsShown());
}

TEST_F(ShopPreview, TheTurntableUnitWearsTheSkinThePlayerSelects) {
  Open();
  ASSERT_NE(preview->ShownUnit(), nullptr);
  // The number of parts in the worn skin is the yardstick for the rest of the test. Another skin
  // has to reach the same number, which shows that no part was left behind in the old one.
  const int teamParts = Wearing("classic");
  EXPECT_GT(teamParts, 0) << "opening shows the worn skin";
  Tap(1);  // jungle, not owned yet: shown all the same
  EXPECT_EQ(Wearing("jungle"), teamParts);
  EXPECT_EQ(Wearing("classic"), 0);
  // Moves on a page first, since slot 2 means lava only there.
  Find("Canvas/Shop")->GetComponent<fortfire::ShopUI>()->TryScrollNext();
  Tap(2);  // lava, on the second page
  EXPECT_EQ(Wearing("lava"), teamParts);
  // Lava was only looked at, so closing and opening must bring back classic and not the last skin
  // tapped.
  Close();
  Open();
  EXPECT_EQ(Wearing("classic"), teamParts) << "opening again starts from the worn skin";
}

TEST_F(ShopPreview, TheTurntableShowsTheStrongestKindOnThePlayersBase) {
  fortfire::Fortress* fortress = PlayerFortress();
  ASSERT_NE(fortress, nullptr);
  // Works out the expected kind from the units themselves. The comparison is strict, so the first
  // of several units with the same level wins, and units without data are passed over.
  const fortfire::UnitData* strongest = nullptr;
  for (auto* unit : fortress->Units())
    if (unit->Data() && (!strongest || unit->Data()->Level() > strongest->Level())) strongest = unit->Data();
  Open();
  EXPECT_EQ(preview->ShownKindName(), strongest ? strongest->Name() : "Rifleman")
      << "a base without units shows a rifleman";
  Close();

  auto* launcher = game->engine().Assets().Load<fortfire::UnitData>("UnitsData/RocketLauncher");
  ASSERT_NE(launcher, nullptr);
  // The launcher has to outrank what is already on the base. Otherwise spawning it would not
  // change the strongest kind and the checks below would prove nothing.
  ASSERT_TRUE(!strongest || strongest->Level() < launcher->Level());
  // There is no break, so the last free place is taken; which one it is makes no difference to the
  // test.
  fortfire::UnitPlace* free = nullptr;
  for (auto& place : fortress->UnitsPlaces())
    if (place && !place->IsBusy()) free = place.Get();
  ASSERT_NE(free, nullptr);
  ASSERT_TRUE(fortress->TrySpawnUnit(free, launcher));
  // The shop was closed before the spawn, so this opening has to choose the kind again and can't
  // keep the earlier unit.
  Open();
  EXPECT_EQ(preview->ShownKindName(), "RocketLauncher");
  EXPECT_GT(Wearing("classic"), 0) << "the new unit wears the skin too";
  Tap(1);
  EXPECT_GT(Wearing("jungle"), 0);
  // Lets frames pass before counting, so a replaced unit has had time to be removed. A count of 1
  // then means the old and new units don't share the turntable.
  game->engine().Step(0.1);
  EXPECT_EQ(preview->gameObject().GetComponentsInChildren<fortfire::FortressableUnit>().size(), 1u)
      << "the old unit left the turntable";
}

}  // namespace
