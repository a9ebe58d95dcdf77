/*
 * Follows a hit on a unit's Live through its HealthBarController to the bar on the canvas, and
 * checks what the bar shows, when it hides and how long it exists. The fixture writes the
 * templates, loads a small scene and runs two frames, so each test starts with a bar already made.
 * Hits go straight to Live, and the results are read back from the bar and the controller. Bar
 * animations are off, which lets the fill be read right after a hit without stepping.
 */
#include <gtest/gtest.h>

#include "ui/HealthBarController.h"
#include "ui/HealthBarsHolder.h"
#include "damage/Live.h"
#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/data/TemplateLibrary.h"
#include "platform/di/Container.h"
#include "platform/core/Transform.h"
#include "platform/data/Reflect.h"
#include "platform/di/Installer.h"
#include "platform/ui/CanvasGroup.h"
#include "support/World.h"
#include "ui/UIBar.h"

using namespace fortfire;

namespace {

// Binds the scene's holder in the container, so the bars can be parented to the canvas. The scene
// has to fill _holder, here with Canvas/Bars.
class HealthBarTestInstaller : public platform::MonoInstaller {
 public:
  static void Describe(platform::Reflect<HealthBarTestInstaller>& r) {
    r.Field("_holder", &HealthBarTestInstaller::_holder);
  }
  void InstallBindings(platform::Container& container) override {
    container.BindInstance<HealthBarsHolder>(_holder.Get());
  }

 private:
  platform::Ref<HealthBarsHolder> _holder;
};
// Makes the type known by name, which the scene's JSON needs to create it.
PLATFORM_COMPONENT(HealthBarTestInstaller);

// A unit of 120 health with a bar that hides 1 s after the last change, in front of a camera
// looking along +z.
class HealthBarTest : public ::testing::Test {
 protected:
  // The assets are written before the scene is loaded because they depend on each other: the scene
  // names units/Dummy, and that names ui/Bar.
  HealthBarTest() {
    world.WriteAsset("ui/Bar.json", R"({ "name": "Bar", "components": [ { "type": "RectTransform" },
        { "type": "SmoothUIBar", "_content": { "ref": "Content" }, "_fillImage": { "ref": "Content" },
          "_animations": false } ],
      "children": [ { "name": "Content", "components": [ { "type": "RectTransform" },
        { "type": "UiImage", "_type": "Filled" } ] } ] })");
    world.WriteAsset("units/Dummy.json", R"({ "name": "Dummy", "components": [ { "type": "Live", "_maxHealth": 120 },
        { "type": "HealthBarController", "_healthBarTemplate": "ui/Bar", "_offset": 2, "_hideDelay": 1 } ] })");
    // The unit stands at z = 10 and the camera at z = -10, so the unit starts 20 m in front of it.
    world.WriteAsset("scenes/Bars.json", R"({ "name": "Bars", "children": [
      { "name": "Installer", "components": [ { "type": "HealthBarTestInstaller", "_holder": { "ref": "Canvas/Bars" } } ] },
      { "name": "Camera", "position": [0, 2, -10], "components": [ { "type": "Camera", "_isMain": true } ] },
      { "name": "Canvas", "components": [ { "type": "RectTransform" }, { "type": "Canvas" } ],
        "children": [ { "name": "Bars", "components": [ { "type": "RectTransform" }, { "type": "HealthBarsHolder" } ] } ] },
      { "template": "units/Dummy", "name": "Unit", "position": [0, 0, 10] } ] })");
    world.engine().LoadSceneFromTemplate("scenes/Bars");
    world.engine().StepFrames(2);
  }
  // The result is dereferenced unchecked, so the path must exist in the active scene.
  platform::GameObject& Find(const char* path) { return *world.engine().ActiveScene().Find(path); }
  Live& Health() { return *Find("Unit").GetComponent<Live>(); }
  HealthBarController& Controller() { return *Find("Unit").GetComponent<HealthBarController>(); }
  UIBar& Bar() { return *Controller().Bar(); }
  void Hit(int damage) { (void)Health().TryTakeDamage(nullptr, damage); }

  fortfire::testing::World world{"temp"};
};

// A hit of 90 leaves 30 of 120 health, a fill of 0.25.
TEST_F(HealthBarTest, TheBarStaysHiddenAtLoadAndShowsTheHealthLeftOnAHit) {
  ASSERT_NE(Controller().Bar(), nullptr);
  EXPECT_EQ(Bar().transform().parent(), &Find("Canvas/Bars").transform());
  EXPECT_FALSE(Bar().IsShowing()) << "setting the health at start is not a hit";
  Hit(90);
  EXPECT_TRUE(Bar().IsShowing());
  EXPECT_FLOAT_EQ(Bar().FillAmount(), 0.25f);
  Hit(0);  // no change of health
  EXPECT_FLOAT_EQ(Bar().FillAmount(), 0.25f);
}

// The hits fall at 0, 0.5 and 1 s, and the loop ends at 1.5 s. A delay still running from the
// second hit would hide the bar just then, so each hit has to restart it. The checks at 1.9 s and
// after 2.1 s enclose the due time of 2 s.
TEST_F(HealthBarTest, TheBarHidesOneDelayAfterTheLastOfSeveralHits) {
  for (int i = 0; i < 3; ++i) {
    Hit(10);
    world.Step(0.5);
  }
  EXPECT_TRUE(Bar().IsShowing());
  world.Step(0.4);  // 0.9 s after the third hit
  EXPECT_TRUE(Bar().IsShowing());
  world.Step(0.2);
  world.Step(1.0);  // past the hide animation, if any
  EXPECT_FALSE(Bar().IsShowing());
}

// The first hit leaves 90 of 120, a fill of 0.75, and the killing one does not touch that fill.
// 0.1 s is far below the hide delay of 1 s, so it is the death that hides the bar.
TEST_F(HealthBarTest, AKillingBlowHidesTheBarInsteadOfShowingItEmpty) {
  Hit(30);
  Hit(200);
  world.Step(0.1);
  EXPECT_FALSE(Bar().IsShowing());
  EXPECT_FLOAT_EQ(Bar().FillAmount(), 0.75f);
}

TEST_F(HealthBarTest, ThePointBehindTheCameraHidesTheBarAndTheBarGoesWithItsUnit) {
  Hit(10);
  world.engine().StepFrames(1);
  EXPECT_TRUE(Controller().IsPlaced());
  // The bar's template lists no CanvasGroup, so one found here was added at run time. Its alpha
  // hides a bar that is out of view.
  auto* group = Bar().GetComponent<platform::CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_FLOAT_EQ(group->alpha(), 1);
  // z = -20 lies behind the camera at -10. The placement follows at the next frame, hence the
  // step.
  Find("Unit").transform().SetPosition({0, 0, -20});
  world.engine().StepFrames(1);
  EXPECT_FALSE(Controller().IsPlaced());
  EXPECT_FLOAT_EQ(group->alpha(), 0);

  // The bar is a child of the canvas and not of the unit, so destroying the unit does not remove
  // it through the hierarchy. The reference turns false once the bar is destroyed.
  platform::Ref<UIBar> bar(&Bar());
  platform::Destroy(Find("Unit"));
  world.engine().StepFrames(1);
  EXPECT_FALSE(bar) << "a merged-away unit leaves no bar behind";
}

TEST_F(HealthBarTest, AUnitSpawnedLaterDoesNotFlashItsBar) {
  // Created through the scene's container, so that its components get their bindings as those of
  // the loaded scene do.
  auto* spawned = world.engine().ActiveScene().container()->Instantiate(
      world.engine().Templates().Load("units/Dummy"), nullptr);
  ASSERT_NE(spawned, nullptr);
  world.engine().StepFrames(2);
  auto* bar = spawned->GetComponent<HealthBarController>()->Bar();
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(bar->IsShowing());
}

}  // namespace
