// A won level paid through the reward roulette's ad, played by a script on the real game.
#include <gtest/gtest.h>

#include "app/Game.h"
#include "platform/automation/ScriptDriver.h"
#include "platform/input/Input.h"
#include "platform/window/Screen.h"
#include "support/ScriptedGame.h"

using Json = nlohmann::json;

namespace {

class EconomyGameTest : public ::testing::Test {
 protected:
  void Play(platform::ScriptDriver& driver, const std::string& script) {
    driver.Feed(script);
    while (driver.Step()) ASSERT_EQ(driver.LastResult()["ok"], true) << driver.ErrorLine();
    ASSERT_FALSE(driver.Failed()) << driver.ErrorLine();
  }
  Json Property(const std::string& path, const std::string& type, const std::string& name) {
    return play.Property(path, type, name);
  }

  fortfire::testing::ScriptedGame play{"economy-game", {.seed = 1, .designerTools = true}};
};

TEST_F(EconomyGameTest, AWinPaidThroughTheRouletteAdMovesOnToTheNextLevel) {
  platform::ScriptDriver& driver = play.driver();
  const int loads = play.game().engine().LoadCount();
  Play(driver, R"(
    wait-until Canvas/StartButton GameObject activeInHierarchy true 20
  )");
  // A new player owns the first unit's price before anything is paid.
  const int starting = Property("Game/Bank", "Bank", "Coins").get<int>();
  EXPECT_EQ(starting, 50);
  Play(driver, R"(
    tap Canvas/Debug/Win
    wait-until Canvas/Roulette/Content GameObject activeInHierarchy true 5
    wait 0.2
    ads rewarded complete
    ads interstitial unavailable
    tap Canvas/Roulette/Content/Card/GetReward/Face
    wait-until Canvas/Roulette/Content GameObject activeInHierarchy false 2
    wait-until Canvas/StartButton/Content GameObject activeInHierarchy true 40
    wait 0.1
  )");
  EXPECT_EQ(play.game().engine().LoadCount(), loads + 2) << "start-up, the main scene, then one reload";
  EXPECT_EQ(Property("Game/Levels", "LevelsManager", "PlayingLevel"), 2);
  EXPECT_EQ(Property("Game/Levels", "LevelsManager", "CurrentLevelNumber"), 2);
  // Level 1 pays 350, times the section the slider stood on: x2, x3 or x5.
  const int coins = Property("Game/Bank", "Bank", "Coins").get<int>();
  const int paid = coins - starting;
  EXPECT_TRUE(paid == 700 || paid == 1050 || paid == 1750) << paid;
  EXPECT_EQ(Property("Game/Bank", "Bank", "Soft"), 0) << "an ordinary level pays no soft";
  EXPECT_EQ(Property("Canvas/Bank/Coins", "BankDisplay", "ShownText"),
            coins > 1000 ? (coins == 1050 ? "1.1k" : "1.8k") : std::to_string(coins));
}

}  // namespace

// Free coins and forced results are designers' tools: a player's game never shows them.
TEST(DesignerTools, DebugControlsShowOnlyInGamesStartedWithCheats) {
  for (bool cheats : {false, true}) {
    SCOPED_TRACE(cheats ? "--cheats" : "a player's game");
    fortfire::testing::ScriptedGame play("designer-tools", {.designerTools = cheats});
    play.Run("wait-until Canvas/StartButton GameObject activeInHierarchy true 20");
    const Json debug = play.Run("dump Canvas/Debug");
    EXPECT_EQ(debug.value("object", Json::object()).value("active", !cheats), cheats) << debug.dump().substr(0, 300);
  }
}
