// The nuke of a shipped level costs a rewarded ad: the button wears the ad badge, a missing or
// unfinished ad leaves it waiting, and only an ad watched to its end arms the nuke, which the
// next attack fires and empties. Played through a script on the real game.
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/storage/SettingsStore.h"
#include "support/ScriptedGame.h"
#include "support/ShippedLevels.h"
#include "support/World.h"

using Json = nlohmann::json;

namespace {

// Checks the nuke's price twice: once in the shipped level files, read as plain JSON, and once in
// a played battle. The data test goes through both level lists and reads the fields of the Level
// component it finds. The battle test starts on level 2 with four saved units and follows a fixed
// order: fill the switch, turn down two ads, finish a third, attack. Each stage needs the switch
// state left by the one before, so the fatal assertions stop the test where going on would prove
// nothing.
Json LevelComponent(const std::string& path) {
  std::ifstream file(fortfire::testing::World::ProjectAssets() / (path + ".json"));
  // Parsing throws when the file is missing or broken, so a listed level without a readable file
  // fails the test instead of being skipped.
  const Json level = Json::parse(file);
  for (const Json& c : level["components"])
    if (c["type"] == "Level") return c;
  // An empty object rather than null, because value() throws on anything but an object. A file
  // with no Level component then counts as a level without a nuke.
  return Json::object();
}

TEST(PaidNuke, EveryShippedLevelWithANukeChargesAnAdForIt) {
  int nukeLevels = 0;
  for (const char* list : {"_levels", "_bonusLevels"})
    for (const std::string& path : fortfire::testing::ShippedLevels(list)) {
      const Json level = LevelComponent(path);
      if (!level.value("_nuke", false)) continue;
      ++nukeLevels;
      EXPECT_FALSE(level.value("_nukeFree", false)) << path << " gives its nuke away";
    }
  // Keeps the test from passing on empty lists, or on levels that have all lost their nuke.
  EXPECT_GT(nukeLevels, 0);
}

class PaidNukeGame : public ::testing::Test {
 protected:
  static constexpr const char* kPlayer = "LevelsParent/Level02/Player";
  static constexpr const char* kSwitch = "Game/Battle";
  static constexpr const char* kButton = "Canvas/NukeButton/Content";

  Json Switch(const std::string& member) { return play.Property(kSwitch, "ProjectilesSwitch", member); }
  bool Active(const std::string& path) {
    return play.Run("dump " + path).value("object", Json::object()).value("activeInHierarchy", false);
  }

  fortfire::testing::ScriptedGame play{"paid-nuke", {.seed = 5}, [](const std::filesystem::path& dir) {
                                         platform::SettingsStore settings(dir);
                                         // Both numbers must agree with Level02 in kPlayer, the
                                         // path every turn of this battle is played on.
                                         settings.SetInt("CurrentLevel", 2);
                                         settings.SetInt("PlayingLevel", 2);
                                         for (int place = 1; place <= 4; ++place)
                                           settings.SetString("Saved Unit " + std::to_string(place), "Rifleman");
                                       }};
};

TEST_F(PaidNukeGame, OnlyAWatchedAdArmsTheNukeAndTheNextAttackFiresIt) {
  play.Run("ads interstitial unavailable");
  play.Run("wait-until Canvas/StartButton/Content GameObject activeInHierarchy true 10");
  play.Run("tap Canvas/StartButton");
  // Short pulls: the battle goes on while the switch fills.
  for (int turn = 0; turn < 6 && Switch("State") != "Available"; ++turn)
    ASSERT_TRUE(play.PlayTurn(kPlayer, -30, -30)) << "the battle ended before the nuke was ready";
  ASSERT_EQ(Switch("State"), "Available");
  ASSERT_TRUE(play.WaitForTurn(kPlayer));
  EXPECT_EQ(Switch("IsFree"), false);
  EXPECT_TRUE(Active(std::string(kButton) + "/Ad")) << "the button shows that the nuke costs an ad";

  // Both answers must leave the switch Available, which is also the state the next tap starts
  // from.
  for (const char* answer : {"unavailable", "skip"}) {
    SCOPED_TRACE(answer);
    play.Run(std::string("ads rewarded ") + answer);
    play.Run(std::string("tap ") + kButton);
    play.Run("wait 6");  // an ad runs its length before it answers
    EXPECT_EQ(Switch("State"), "Available") << "no nuke without a finished ad";
  }
  play.Run("ads rewarded complete");
  play.Run(std::string("tap ") + kButton);
  play.Run(std::string("wait-until ") + kSwitch + " ProjectilesSwitch State Selected 10");
  EXPECT_EQ(play.Property(kPlayer, "Fortress", "NukeMode"), true);

  ASSERT_TRUE(play.PlayTurn(kPlayer, -60, -60));
  EXPECT_EQ(Switch("State"), "Charging") << "the fired nuke empties the switch";
  // Firing takes the switch to 0 and the same attack adds a third, so 0.333 is expected rather
  // than 0.
  EXPECT_NEAR(Switch("Progress").get<double>(), 1.0 / 3, 1e-4) << "and the attack's end charges a third again";
  EXPECT_EQ(play.Property(kPlayer, "Fortress", "NukeMode"), false);
}

}  // namespace
