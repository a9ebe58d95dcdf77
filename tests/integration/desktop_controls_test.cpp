// Level01 played from start to the next level with the keyboard alone, and with a game
// controller alone, through the script commands that press keys and pad buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ScriptedGame.h"

namespace {

constexpr const char* kPlayer = "LevelsParent/Level01/Player";

struct Device {
  const char* name;
  const char* buy;     // a press that buys a unit
  const char* expand;  // a press that expands the base
  const char* fire;    // a press that fires the held aim, and the one that presses a screen's button
  // Each turn's aiming: up a little and back down, then a touch more power, so that the aim that
  // wins the level (the middle elevation at a little over half power) is moved and held.
  std::vector<std::string> aim;
};

class DesktopControls : public ::testing::TestWithParam<Device> {
 protected:
  // One line; false (the failure reported) when it fails, so that a test stops there.
  bool Run(const std::string& line) { return play.Run(line)["ok"] == true; }
  nlohmann::json Property(const std::string& path, const std::string& type, const std::string& name) {
    return play.Property(path, type, name);
  }

  fortfire::testing::ScriptedGame play{"desktop-controls", {.seed = 3}};
};

TEST_P(DesktopControls, PlayALevelFromTheMenuToTheNextLevel) {
  const Device& d = GetParam();
  ASSERT_TRUE(Run("ads rewarded complete"));
  ASSERT_TRUE(Run("wait-until Canvas/BuyUnitButton GameObject activeInHierarchy true 20"));
  // Each purchase here is a rewarded ad, which needs a moment to load and to run.
  for (int tries = 0; Property("Game/Battle", "UnitShop", "UnitBuyNumber") != 2 && tries < 10; ++tries) {
    ASSERT_TRUE(Run(d.buy));
    ASSERT_TRUE(Run("wait 5"));
  }
  ASSERT_EQ(Property("Game/Battle", "UnitShop", "UnitBuyNumber"), 2) << d.name << " buys";
  for (int tries = 0; Property(kPlayer, "PlayerFortressController", "IsBaseExpanded") != true && tries < 5; ++tries) {
    ASSERT_TRUE(Run(d.expand));
    ASSERT_TRUE(Run("wait 5"));
  }
  ASSERT_EQ(Property(kPlayer, "PlayerFortressController", "IsBaseExpanded"), true) << d.name << " expands";
  // Six riflemen on the grown base: a force that takes the outpost in a few turns.
  for (int tries = 0; Property("Game/Battle", "UnitShop", "UnitBuyNumber") != 6 && tries < 20; ++tries) {
    ASSERT_TRUE(Run(d.buy));
    ASSERT_TRUE(Run("wait 5"));
  }
  ASSERT_EQ(Property("Game/Battle", "UnitShop", "UnitBuyNumber"), 6) << d.name << " fills the grown base";

  ASSERT_TRUE(Run("wait-until Canvas/StartButton/Content GameObject activeInHierarchy true 20"));
  ASSERT_TRUE(Run(d.fire));
  ASSERT_TRUE(Run("wait-until Game/GameState GameStateController IsPlaying true 3"));

  int turns = 0;
  for (; turns < 12; ++turns) {
    if (!play.WaitForTurn(kPlayer)) break;  // the game is over
    for (const std::string& line : d.aim) ASSERT_TRUE(Run(line));
    ASSERT_EQ(Property("Canvas/AttackParameters", "AttackParametersDisplay", "Angle"), 45) << "turn " << turns;
    ASSERT_TRUE(Run(d.fire));
    ASSERT_EQ(Property(kPlayer, "PlayerFortressController", "IsAttacks"), true) << "turn " << turns;
    ASSERT_TRUE(Run("wait-until " + std::string(kPlayer) + " PlayerFortressController IsAttacks false 10"));
  }
  ASSERT_EQ(Property("Game/GameState", "GameStateController", "IsWined"), true) << d.name << ", " << turns << " turns";

  // Then the result screens, one press each: the roulette's "no thanks" once it shows, the win
  // card's next button, and the rate-us card's "later" when it comes first.
  int presses = 0;
  for (; Property("Game/Levels", "LevelsManager", "CurrentLevelNumber") != 2 && presses < 6; ++presses) {
    ASSERT_TRUE(Run("wait 2.5"));
    ASSERT_TRUE(Run(d.fire));
  }
  ASSERT_TRUE(Run("wait-until Game/Levels LevelsManager CurrentLevelNumber 2 10")) << presses << " presses";
  ASSERT_TRUE(Run("wait-until Canvas/StartButton/Content GameObject activeInHierarchy true 20"));
}

INSTANTIATE_TEST_SUITE_P(
    KeyboardOrController, DesktopControls,
    ::testing::Values(Device{"Keyboard", "key B tap", "key E tap", "key Space tap",
                             {"key Up down", "wait 0.25", "key Up up", "key S down", "wait 0.25", "key S up", "key Right down",
                              "wait 0.1", "key Right up"}},
                      Device{"Controller", "pad LeftShoulder tap", "pad RightShoulder tap", "pad A tap",
                             {"stick left 0 1", "wait 0.25", "stick left 0 -1", "wait 0.25", "stick left 1 0", "wait 0.1",
                              "stick left 0 0"}}),
    [](const ::testing::TestParamInfo<Device>& info) { return std::string(info.param.name); });

}  // namespace
