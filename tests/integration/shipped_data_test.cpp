// The designer data that ships with the game loads: the scenes, every level template and every
// data asset folder, as the game itself would load them.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "app/Game.h"
#include "bosses/Boss.h"
#include "effects/TimeOfDayData.h"
#include "fortress/Fortress.h"
#include "fortress/SavingUnitPlace.h"
#include "fortress/UnitPlace.h"
#include "game/GameStateController.h"
#include "platform/core/Layers.h"
#include "platform/physics/Collider.h"
#include "game/Level.h"
#include "game/LevelsManager.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/TemplateLibrary.h"
#include "services/SoundSO.h"
#include "support/ScriptedGame.h"

namespace {

// Starts the real game, lets it reach the main scene, and then loads shipped content through the
// game's own engine, level manager and asset database. The level tests build one template at a
// time in the running scene, inspect the tree, destroy it and step a frame before building the
// next. The path is put in the trace, so a failure names the template at fault. Minimum counts
// stand beside the loops, because a loop over an empty list would pass without checking anything.
class ShippedData : public ::testing::Test {
 protected:
  void SetUp() override {
    play = std::make_unique<fortfire::testing::ScriptedGame>("shipped",
                                                             fortfire::testing::ScriptedGame::Options{.seed = 3});
    // Borrowed from play, which owns the game, so it may be used from here until TearDown resets
    // play.
    game = &play->game();
    game->engine().Step(6.0);  // start-up into the main scene
  }
  void TearDown() override { play.reset(); }
  std::unique_ptr<fortfire::testing::ScriptedGame> play;
  fortfire::Game* game = nullptr;
};

TEST_F(ShippedData, TheGameStartsIntoTheMenuOfTheFirstLevel) {
  auto& engine = game->engine();
  ASSERT_EQ(engine.ActiveScene().buildIndex(), 1);
  auto* state = game->Find<fortfire::GameStateController>();
  ASSERT_NE(state, nullptr);
  EXPECT_FALSE(state->IsPlaying());
  ASSERT_NE(fortfire::LevelsManager::Instance(), nullptr);
  EXPECT_EQ(fortfire::LevelsManager::Instance()->CurrentLevel()->Name(), "Level01");
}

TEST_F(ShippedData, EveryLevelTemplateInstantiatesInTheMainScene) {
  auto& engine = game->engine();
  auto* manager = fortfire::LevelsManager::Instance();
  ASSERT_NE(manager, nullptr);
  // A copy, so adding the bonus levels leaves the manager's own list as it was; that list is
  // needed below to tell the two kinds apart.
  std::vector<platform::Prefab> all = manager->Levels();
  all.insert(all.end(), manager->BonusLevels().begin(), manager->BonusLevels().end());
  ASSERT_GE(manager->Levels().size(), 2u);
  for (auto& prefab : all) {
    SCOPED_TRACE(prefab.path());
    platform::GameObject* root = nullptr;
    // Asserting on the throw keeps the failure next to the traced path, and stops before a null
    // root is used.
    ASSERT_NO_THROW(root = engine.ActiveScene().container()->Instantiate(prefab, nullptr));
    auto* level = root->GetComponent<fortfire::Level>();
    ASSERT_NE(level, nullptr);
    // Being in the main list is what rules out the bonus boss type; for bonus levels the type is
    // left unchecked.
    if (std::find(manager->Levels().begin(), manager->Levels().end(), prefab) != manager->Levels().end()) {
      EXPECT_NE(level->Type(), fortfire::LevelType::BonusBossFight);
    }
    platform::Destroy(*root);
    engine.StepFrames(1);
  }
}

TEST_F(ShippedData, EveryLevelBringsThePlayersBaseAnArmedEnemyFortressAndSolidGround) {
  auto& engine = game->engine();
  auto* manager = fortfire::LevelsManager::Instance();
  ASSERT_NE(manager, nullptr);
  ASSERT_GE(manager->Levels().size(), 6u);
  // With no Ground layer this becomes -1, which no collider's layer should equal, so the solid
  // ground check further down fails.
  const int ground = platform::Layers::IndexOf("Ground").value_or(-1);
  // Zero means that no enemy fortress has been measured yet: the first size comparison then holds
  // for any garrison, and the minimum is two units instead of three. Afterwards a garrison may be
  // up to four smaller than the last: following 8 units, 4 pass (4 + 4 >= 8) and 3 fail. The 4 is
  // added to the new size, not taken from the old one, because unsigned sizes would wrap below
  // zero.
  size_t previousEnemyUnits = 0;
  for (auto& prefab : manager->Levels()) {
    SCOPED_TRACE(prefab.path());
    platform::GameObject* root = engine.ActiveScene().container()->Instantiate(prefab, nullptr);
    std::vector<fortfire::Fortress*> fortresses = root->GetComponentsInChildren<fortfire::Fortress>();
    if (root->GetComponent<fortfire::Level>()->Type() == fortfire::LevelType::BossFight) {
      // A boss takes the enemy fortress's place.
      EXPECT_EQ(fortresses.size(), 1u);
      EXPECT_NE(root->GetComponentInChildren<fortfire::Boss>(), nullptr);
      platform::Destroy(*root);
      engine.StepFrames(1);
      // Skips the update of previousEnemyUnits, so the level after a boss is compared with the
      // last fortress before it. The level has to be destroyed first, as the clean-up at the end
      // of the loop is skipped too.
      continue;
    }
    ASSERT_EQ(fortresses.size(), 2u);
    // Relies on the player's fortress coming first in the tree; the two side checks below fail if
    // a template has them the other way round.
    fortfire::Fortress* player = fortresses[0];
    fortfire::Fortress* enemy = fortresses[1];
    EXPECT_EQ(player->Fraction(), fortfire::FractionSide::PlayerFortress);
    EXPECT_EQ(enemy->Fraction(), fortfire::FractionSide::EnemyFortress);
    // Passing true takes in inactive places, which is why nine are found here while UnitsPlaces
    // gives six.
    const auto saving = player->GetComponentsInChildren<fortfire::SavingUnitPlace>(true);
    EXPECT_EQ(saving.size(), 9u);
    EXPECT_EQ(player->UnitsPlaces().size(), 6u) << "three expansion places wait inactive";
    // Garrisons grow in strength, not always in number: after a boss a smaller fortress of
    // stronger units opens the next stretch; the largest ones stand past the first twenty.
    EXPECT_GE(enemy->Units().size() + 4, previousEnemyUnits) << "no fortress shrinks by half from the one before";
    // A new player owns one unit on the first level: its fortress holds two; every later one three or more.
    EXPECT_GE(enemy->Units().size(), previousEnemyUnits == 0 ? 2u : 3u);
    previousEnemyUnits = enemy->Units().size();
    // insert reports false for a name already in the set, so two places sharing a name fail
    // anywhere in the level, across both fortresses and with inactive places included. The set
    // starts empty for each level, so different levels may reuse names.
    std::set<std::string> names;
    for (auto* place : root->GetComponentsInChildren<fortfire::UnitPlace>(true))
      EXPECT_TRUE(names.insert(place->gameObject().name()).second) << place->gameObject().Path();
    // One collider that is both on the Ground layer and not a trigger is enough; a trigger on that
    // layer does not count.
    bool solidGround = false;
    for (auto* collider : root->GetComponentsInChildren<platform::Collider>())
      solidGround |= collider->gameObject().layer() == ground && !collider->isTrigger();
    EXPECT_TRUE(solidGround);
    platform::Destroy(*root);
    engine.StepFrames(1);
  }
}

TEST_F(ShippedData, EveryDataAssetFolderLoads) {
  auto& assets = game->engine().Assets();
  EXPECT_GE(assets.LoadAll<fortfire::TimeOfDayData>("TimesOfDay").size(), 2u);
  EXPECT_GE(assets.LoadAll<fortfire::SoundSO>("Sounds").size(), 10u);
}

}  // namespace
