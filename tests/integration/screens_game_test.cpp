// The screens a new player touches, played by a script on the real game: rewarded buttons
// while no ad is loaded, coins for an ad, and the result panels' Next and Restart.
#include <utility>

#include <gtest/gtest.h>

#include "platform/automation/ScriptDriver.h"
#include "support/ScriptedGame.h"

using Json = nlohmann::json;

namespace {

// Drives the real game through script lines and compares what the player would see: active
// objects, coin totals, the level number and the game clock. Scripts go through Play, which stops
// at the first failing line, while single readings go through Property, Active and Coins. Within a
// test the steps build on each other, so a coin total or clock reading is taken just before the
// action it is compared with. Each test has a fresh game of its own, since the fixture holds it as
// a member.
class ScreensGameTest : public ::testing::Test {
 protected:
  // Runs the script line by line and checks each result as it comes, so a failure reports the line
  // that caused it. A fatal assertion in here leaves this method alone; the calling test goes on
  // to its own next check.
  void Play(const std::string& script) {
    platform::ScriptDriver& driver = play.driver();
    driver.Feed(script);
    while (driver.Step()) ASSERT_EQ(driver.LastResult()["ok"], true) << driver.ErrorLine();
    // Step returns false for more than one reason, so this tells a script that ran to its end from
    // one that stopped on an error.
    ASSERT_FALSE(driver.Failed()) << driver.ErrorLine();
  }
  Json Property(const std::string& path, const std::string& type, const std::string& name) {
    return play.Property(path, type, name);
  }
  int Coins() { return Property("Game/Bank", "Bank", "Coins").get<int>(); }
  bool Active(const std::string& path) {
    // A reply without an object reads as inactive, so a mistyped path gives false here and not an
    // error.
    return play.Run("dump " + path).value("object", Json::object()).value("activeInHierarchy", false);
  }

  fortfire::testing::ScriptedGame play{"screens-game", {.seed = 3, .designerTools = true}};
};

constexpr const char* ADD = "Canvas/Bank/Coins/Content/Add";
constexpr const char* EXPAND = "Canvas/ExpandBaseButton";

TEST_F(ScreensGameTest, RewardedButtonsWaitForAnAdAndCoinsComeForAWatchedOne) {
  // The pause gives the buttons time to take up the new ad state before it is read; the same pause
  // follows the change to complete below.
  Play(R"(
    wait-until Canvas/StartButton GameObject activeInHierarchy true 20
    ads rewarded unavailable
    wait 0.6
  )");
  const int before = Coins();
  for (const char* path : {ADD, EXPAND}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(Property(path, "RewardButton", "HasAdState"), false);
    EXPECT_TRUE(Active(std::string(path) == ADD ? "Canvas/Bank/Coins/Content/Add/Face/Loading"
                                                : "Canvas/ExpandBaseButton/Content/Loading"));
  }
  // Buying for coins needs no ad: that look never waits for one.
  ASSERT_EQ(Property("Canvas/BuyUnitButton", "BuyUnitButton", "IsAdLook"), false);
  EXPECT_EQ(Property("Canvas/BuyUnitButton", "RewardButton", "HasAdState"), true);
  Play(std::string("tap ") + ADD + "/Face\nwait 0.2");
  EXPECT_EQ(Coins(), before) << "a greyed-out button asks for no ad";

  Play(R"(
    ads rewarded complete
    wait 0.6
  )");
  EXPECT_EQ(Property(ADD, "RewardButton", "HasAdState"), true);
  EXPECT_EQ(Property(EXPAND, "RewardButton", "HasAdState"), true);
  EXPECT_FALSE(Active("Canvas/ExpandBaseButton/Content/Loading"));
  // Waits for the total itself, as the coins arrive after the ad has run. With 100 coins before,
  // it waits for 250, for up to 30 seconds.
  Play(std::string("tap ") + ADD + "/Face\nwait-until Game/Bank Bank Coins " + std::to_string(before + 150) + " 30");
  EXPECT_EQ(Coins(), before + 150);
  // An unpaid ad changes nothing that could be waited for, so a fixed wait lets the ad run out
  // before the coins are compared.
  Play(std::string("ads rewarded skip\ntap ") + ADD + "/Face\nwait 10");
  EXPECT_EQ(Coins(), before + 150) << "an ad closed early pays nothing";
}

TEST_F(ScreensGameTest, NextAndRestartPayThePlainRewardAndChangeTheLevel) {
  Play(R"(
    ads interstitial unavailable
    wait-until Canvas/StartButton GameObject activeInHierarchy true 20
    tap Canvas/Debug/Win
    wait-until Canvas/Result/Win/Content GameObject activeInHierarchy true 5
    wait 0.5
  )");
  EXPECT_FALSE(Active("Canvas/Result/Lose/Content"));
  // Read with the win panel already up and before Next is tapped, so the difference below is what
  // leaving through Next pays.
  int before = Coins();
  Play(R"(
    tap Canvas/Result/Win/Content/Card/Next/Face
    wait-until Canvas/StartButton/Content GameObject activeInHierarchy true 40
  )");
  EXPECT_EQ(Property("Game/Levels", "LevelsManager", "PlayingLevel"), 2);
  EXPECT_EQ(Coins(), before + 350) << "level 1's win, without the roulette's multiplier";

  // The total is taken again, so the 350 from the win does not count towards the loss.
  before = Coins();
  Play(R"(
    tap Canvas/Debug/Lose
    wait-until Canvas/Result/Lose/Content GameObject activeInHierarchy true 5
    wait 0.5
    tap Canvas/Result/Lose/Content/Card/Restart/Face
    wait-until Canvas/StartButton/Content GameObject activeInHierarchy true 40
  )");
  EXPECT_EQ(Property("Game/Levels", "LevelsManager", "PlayingLevel"), 2) << "the same level again";
  // A third being 150 puts level 2's win at 450, against 350 for level 1.
  EXPECT_EQ(Coins(), before + 150) << "level 2's loss pays a third of its win";
}

// The back key in a battle brings up the pause card and the battle stands still behind it, as it
// does behind the settings card; the card's menu button leaves the battle for the level's menu,
// where the back key quits the game.
TEST_F(ScreensGameTest, TheBattleStandsStillBehindThePauseCardAndTheSettings) {
  Play(R"(
    ads interstitial unavailable
    wait-until Canvas/StartButton GameObject activeInHierarchy true 20
    tap Canvas/BuyUnitButton
    wait-until Canvas/StartButton/Content GameObject activeInHierarchy true 5
    tap Canvas/StartButton
    wait 1
    back
  )");
  ASSERT_TRUE(Active("Canvas/Pause/Content"));
  // Each call is both the wait and the reading: it lets 1.5 seconds pass, then returns the game
  // clock. Two calls in a row give the same time while the game is paused and about 1.5 more while
  // it runs, hence the margin of 1.0 in the checks for running.
  auto gameTime = [&] { return play.Run("wait 1.5")["time"].get<double>(); };
  const double pausedAt = gameTime();
  EXPECT_NEAR(gameTime(), pausedAt, 1e-6) << "no game time passes behind the pause card";

  Play("tap Canvas/Pause/Content/Card/Settings/Face\nwait 0.5");
  ASSERT_TRUE(Active("Canvas/Settings/Content"));
  Play("back\nwait 0.5");
  EXPECT_FALSE(Active("Canvas/Settings/Content")) << "back closes the card on top first";
  EXPECT_TRUE(Active("Canvas/Pause/Content"));
  // Compared with the reading from before the settings were opened, so it also shows that no time
  // slipped by while that card opened and closed.
  EXPECT_NEAR(gameTime(), pausedAt, 1e-6) << "the pause card still holds the battle";

  Play("back\nwait 0.5");
  EXPECT_FALSE(Active("Canvas/Pause/Content"));
  EXPECT_GT(gameTime(), pausedAt + 1.0) << "resumed";

  // The settings button of a battle pauses it too.
  Play("tap Canvas/SettingsButton\nwait 0.5");
  ASSERT_TRUE(Active("Canvas/Settings/Content"));
  const double settingsAt = gameTime();
  EXPECT_NEAR(gameTime(), settingsAt, 1e-6);
  Play("tap Canvas/Settings/Content/Card/Close\nwait 0.5");
  EXPECT_GT(gameTime(), settingsAt + 1.0);

  Play(R"(
    back
    wait 0.5
    tap Canvas/Pause/Content/Card/Quit/Face
    wait-until Canvas/StartButton/Content GameObject activeInHierarchy true 20
  )");
  EXPECT_EQ(Property("Game/GameState", "GameStateController", "IsPlaying"), false) << "back in the level's menu";
  const double menuAt = gameTime();
  EXPECT_GT(gameTime(), menuAt + 1.0) << "the new load runs unpaused";
  // A card opened from the menu closes on back, and the game stays.
  for (const auto& [button, card] : {std::pair{"Canvas/ShopButton", "Canvas/Shop/Content"},
                                     std::pair{"Canvas/SettingsButton", "Canvas/Settings/Content"}}) {
    SCOPED_TRACE(card);
    Play(std::string("tap ") + button + "\nwait 1");
    ASSERT_TRUE(Active(card));
    // The default is true so that a reply without a quit field fails here. The last check of the
    // test defaults to false for the same reason: the fallback is the wrong answer in both.
    EXPECT_EQ(play.driver().Run("back").value("quit", true), false) << "back on an open card leaves the game";
    Play("wait 1");
    EXPECT_FALSE(Active(card));
  }
  EXPECT_EQ(play.driver().Run("back").value("quit", false), true) << "back on the menu leaves the game";
}

}  // namespace
