// Balance runs: each shipped level played headless by a script, with the base a player would
// have by then and a fixed seed. The player aims like a person does: a pull for the distance to
// the enemy, corrected a little after a turn that hit nobody. Prints turns to the end per level.
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <sstream>

#include "platform/storage/SettingsStore.h"
#include "support/ScriptedGame.h"

using Json = nlohmann::json;

namespace {

struct Outcome {
  bool won = false;
  int turns = 0;
  int playerUnitsLeft = 0;
};

class BalanceRun : public ::testing::Test {
 protected:
  void TearDown() override { play.reset(); }

  // Starts level `number` with the base `units` (kinds on places 1, 2, ...) already saved.
  void StartLevel(int number, const std::vector<std::string>& units) {
    play.reset();  // the folder of the level before goes with its game
    play = std::make_unique<fortfire::testing::ScriptedGame>(
        "balance", fortfire::testing::ScriptedGame::Options{.seed = 11}, [&](const std::filesystem::path& dir) {
          platform::SettingsStore settings(dir);
          settings.SetInt("CurrentLevel", number);
          settings.SetInt("PlayingLevel", number);
          for (size_t i = 0; i < units.size(); ++i)
            settings.SetString("Saved Unit " + std::to_string(i + 1), units[i]);
        });
    level = "LevelsParent/Level0" + std::to_string(number);
    Run("wait-until Canvas/StartButton/Content GameObject activeInHierarchy true 10");
    Run("tap Canvas/StartButton");
    Run("wait-until Game/GameState GameStateController IsPlaying true 3");
  }

  Json Run(const std::string& line) { return play->Run(line); }
  Json Property(const std::string& path, const std::string& type, const std::string& name) {
    return play->Property(path, type, name);
  }
  Json Field(const std::string& path, const std::string& type, const std::string& name) {
    return play->Field(path, type, name);
  }
  bool Ended() { return Property("Game/GameState", "GameStateController", "IsEnded") == true; }
  int EnemyUnits() {
    const Json units = Property(level + "/Enemy", "AIFortressController", "UnitsCount");
    return units.is_number() ? units.get<int>() : -1;
  }

  // A diagonal pull (45 degrees) long enough for a flat shot of `distance` metres: the pull's
  // length runs the launch speed from the 20 m shot to the 80 m one, and range goes with speed
  // squared.
  static double PullFor(double distance) {
    const double t = (std::sqrt(distance) - std::sqrt(20.0)) / (std::sqrt(80.0) - std::sqrt(20.0));
    return 260.0 * std::clamp(t, 0.0, 1.0) / std::sqrt(2.0);
  }

  // Plays the player's turns until the game ends (or `maxTurns`), aiming at `distance` metres.
  Outcome Play(double distance, bool aim, int maxTurns) {
    static constexpr double kCorrections[] = {0, 6, -6, 12, -12, 18};
    Outcome outcome;
    int misses = 0;
    while (outcome.turns < maxTurns) {
      for (int look = 0; look < 200; ++look) {
        if (Ended()) break;
        if (Property(level + "/Player", "PlayerFortressController", "IsCanAttack") == true) break;
        Run("wait 0.5");
      }
      if (Ended()) break;
      const int before = EnemyUnits();
      const double pull = aim ? PullFor(distance) + kCorrections[misses % 6] : 0.0;
      const int p = static_cast<int>(std::lround(pull));
      Run("press 270 480");
      Run("move " + std::to_string(270 - p) + " " + std::to_string(480 - p));
      Run("wait 0.1");
      Run("release");
      ++outcome.turns;
      // Judge the shot once it has come down.
      for (int look = 0; look < 40 && Property(level + "/Player", "PlayerFortressController", "IsAttacks") != false;
           ++look)
        Run("wait 0.25");
      if (EnemyUnits() >= before) ++misses;
    }
    for (int look = 0; look < 40 && !Ended(); ++look) Run("wait 0.5");
    outcome.won = Property("Game/GameState", "GameStateController", "IsWined") == true;
    outcome.playerUnitsLeft = Property(level + "/Player", "PlayerFortressController", "UnitsCount").get<int>();
    return outcome;
  }

  std::unique_ptr<fortfire::testing::ScriptedGame> play;
  std::string level;
};

// What a player has by each level: riflemen bought, merged into gunners and on up as the coins
// of the levels before allow.
struct LevelCase {
  int level;
  double distance;
  std::vector<std::string> base;
  bool aim;
  bool playerWins;
  int minTurns, maxTurns;
};

TEST_F(BalanceRun, EachLevelTakesAFewTurnsWithTheBaseOfItsTimeAndBeatsAWeakPlayer) {
  const std::vector<LevelCase> cases = {
      {1, 48, {"Rifleman", "Rifleman", "Rifleman", "Rifleman"}, true, true, 2, 4},
      {1, 48, {"Rifleman", "Rifleman", "Rifleman"}, true, true, 2, 5},
      {2, 50, {"MachineGunner", "Rifleman", "Rifleman", "Rifleman"}, true, true, 2, 6},
      {3, 52, {"Grenadier", "MachineGunner", "MachineGunner", "Rifleman", "Rifleman"}, true, true, 2, 7},
      {4, 54, {"Grenadier", "MachineGunner", "MachineGunner", "Rifleman", "Rifleman", "Rifleman"}, true, true, 2, 7},
      {5, 56, {"Bazooka", "Bazooka", "Grenadier", "Grenadier", "MachineGunner", "MachineGunner"}, true, true, 2, 8},
      {6, 58, {"Sniper", "Bazooka", "Bazooka", "Grenadier", "Grenadier", "MachineGunner"}, true, true, 2, 9},
      {4, 54, {"Rifleman", "Rifleman"}, true, false, 1, 12},
  };
  std::ostringstream table;
  table << "level  base                          result  turns  player units left\n";
  for (const LevelCase& c : cases) {
    SCOPED_TRACE("Level0" + std::to_string(c.level) + " with " + std::to_string(c.base.size()) + " units");
    StartLevel(c.level, c.base);
    const Outcome outcome = Play(c.distance, c.aim, 15);
    table << "  " << c.level << "    " << c.base.size() << " units, " << c.base.front() << (c.base.size() > 1 ? "..." : "")
          << "   " << (outcome.won ? "win " : "lose") << "    " << outcome.turns << "    "
          << outcome.playerUnitsLeft << "\n";
    EXPECT_EQ(outcome.won, c.playerWins);
    EXPECT_GE(outcome.turns, c.minTurns);
    EXPECT_LE(outcome.turns, c.maxTurns);
    TearDown();
  }
  std::cout << table.str();
}

}  // namespace

namespace {

TEST_F(BalanceRun, OnTheNightKeepAHelicopterJoinsTheEnemyAfterThePlayersFirstAttack) {
  StartLevel(3, {"Rifleman", "Rifleman"});
  const std::string place = level + "/Enemy/HelicopterPlace1";
  EXPECT_EQ(Property(level + "/Enemy", "AIFortressController", "MaxUnitsCount"), 5);
  EXPECT_EQ(Run("dump " + place)["object"]["active"], false) << "the helicopter waits out of the battle";
  Run("wait-until " + level + "/Player PlayerFortressController IsCanAttack true 10");
  Run("press 270 480");
  Run("move 200 410");
  Run("wait 0.1");
  Run("release");
  Run("wait-until " + level + "/Enemy AIFortressController MaxUnitsCount 6 20");
  Run("wait-until " + place + " GameObject activeInHierarchy true 1");
  const Json helicopter = Run("dump " + place)["object"]["children"];
  ASSERT_EQ(helicopter.size(), 1u) << helicopter.dump();
  const Json unit = Run("dump " + place + "/" + helicopter[0].get<std::string>())["object"];
  bool flies = false;
  for (const Json& c : unit["components"]) flies = flies || c["type"] == "HelicopterUnit";
  EXPECT_TRUE(flies) << helicopter[0];
  EXPECT_GT(unit["position"][1].get<double>(), 8.0) << "it hovers above the keep";
  Run("wait-until Game/Battle BattleFlowController AttackingSide Enemy 10");
}

}  // namespace
