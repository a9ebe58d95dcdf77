// Balance runs: each shipped level played headless by a script, with the base a player would
// have by then and a fixed seed. The player aims like a person does: a pull for the distance to
// the enemy, corrected a little after a turn that hit nobody. Prints turns to the end per level.
// One test a level, made from the level list the game ships, so that levels run side by side.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "platform/storage/SettingsStore.h"
#include "support/ScriptedGame.h"
#include "support/ShippedLevels.h"

using Json = nlohmann::json;

namespace {

struct Outcome {
  bool won = false;
  int turns = 0;
  int playerUnitsLeft = 0;
};

// A level of the game's list as the tests name it.
struct ListedLevel {
  std::string name{};  // the template's file name, which is also its object's under LevelsParent
  int number = 0;       // level n of the game is entry n of the list
  std::string error{};  // why the list could not be read: then this is the only entry
};
void PrintTo(const ListedLevel& level, std::ostream* out) { *out << level.name; }

std::vector<ListedLevel> ListedLevels() {
  std::vector<ListedLevel> levels;
  try {
    for (const std::string& path : fortfire::testing::ShippedLevels("_levels"))
      levels.push_back({.name = std::filesystem::path(path).filename().string(),
                        .number = static_cast<int>(levels.size()) + 1});
  } catch (const std::exception& e) {
    return {{.name = "LevelListUnreadable", .error = e.what()}};
  }
  return levels;
}

// The `_type` of a shipped level's `Level` component, as its template says.
std::string LevelType(const std::string& name) {
  std::ifstream in(std::string(FORTFIRE_SOURCE_DIR) + "/assets/levels/" + name + ".json");
  const Json level = Json::parse(in, nullptr, false);
  if (level.is_object())
    for (const Json& component : level.value("components", Json::array()))
      if (component.value("type", "") == "Level") return component.value("_type", "Default");
  return "Default";
}

// The listed level of that name, or one whose error says it is not listed.
ListedLevel Listed(const std::string& name) {
  for (ListedLevel& level : ListedLevels())
    if (level.name == name || !level.error.empty()) return level;
  return {.name = name, .error = name + " is not in the LevelsManager's _levels list"};
}

std::string TestName(const ::testing::TestParamInfo<ListedLevel>& info) {
  std::string name = info.param.name;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

// What a player has by a level: riflemen bought, merged into gunners and on up as the coins of
// the levels before allow; and how a person aiming as above fares with it.
struct LevelCase {
  double distance;  // metres to the enemy fortress
  std::vector<std::string> base;
  bool playerWins;
  int minTurns, maxTurns;
};

class BalanceRun : public ::testing::Test {
 protected:
  void TearDown() override { play.reset(); }

  // Starts `listed` with the base `units` (kinds on places 1, 2, ...) already saved.
  void StartLevel(const ListedLevel& listed, const std::vector<std::string>& units) {
    play.reset();  // the folder of the level before goes with its game
    play = std::make_unique<fortfire::testing::ScriptedGame>(
        "balance", fortfire::testing::ScriptedGame::Options{.seed = 11}, [&](const std::filesystem::path& dir) {
          platform::SettingsStore settings(dir);
          settings.SetInt("CurrentLevel", listed.number);
          settings.SetInt("PlayingLevel", listed.number);
          for (size_t i = 0; i < units.size(); ++i)
            settings.SetString("Saved Unit " + std::to_string(i + 1), units[i]);
        });
    level = "LevelsParent/" + listed.name;
    Run("wait-until Canvas/StartButton/Content GameObject activeInHierarchy true 10");
    Run("tap Canvas/StartButton");
    Run("wait-until Game/GameState GameStateController IsPlaying true 3");
  }

  Json Run(const std::string& line) { return play->Run(line); }
  Json Property(const std::string& path, const std::string& type, const std::string& name) {
    return play->Property(path, type, name);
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
  Outcome Play(double distance, int maxTurns) {
    static constexpr double kCorrections[] = {0, 6, -6, 12, -12, 18};
    Outcome outcome;
    int misses = 0;
    while (outcome.turns < maxTurns && play->WaitForTurn(level + "/Player")) {
      const int before = EnemyUnits();
      const int p = static_cast<int>(std::lround(PullFor(distance) + kCorrections[misses % 6]));
      play->PlayTurn(level + "/Player", -p, -p);
      ++outcome.turns;
      if (EnemyUnits() >= before) ++misses;  // judged once the shot has come down
    }
    for (int look = 0; look < 40 && !Ended(); ++look) Run("wait 0.5");
    outcome.won = Property("Game/GameState", "GameStateController", "IsWined") == true;
    outcome.playerUnitsLeft = Property(level + "/Player", "PlayerFortressController", "UnitsCount").get<int>();
    return outcome;
  }

  // Plays `c` on `listed`, checks how it ends and prints its line of the balance table.
  void PlayCase(const ListedLevel& listed, const LevelCase& c) {
    StartLevel(listed, c.base);
    const Outcome outcome = Play(c.distance, 15);
    std::ostringstream line;
    line << "balance: " << listed.name << "  " << c.base.size() << " units, " << c.base.front()
         << (c.base.size() > 1 ? "...  " : "  ") << (outcome.won ? "win" : "lose") << " in " << outcome.turns
         << " turns, " << outcome.playerUnitsLeft << " player units left\n";
    std::cout << line.str();
    EXPECT_EQ(outcome.won, c.playerWins);
    EXPECT_GE(outcome.turns, c.minTurns);
    EXPECT_LE(outcome.turns, c.maxTurns);
  }

  std::unique_ptr<fortfire::testing::ScriptedGame> play;
  std::string level;
};

// The base of its time for each shipped level, by the level's name. A level added to the list
// needs its line here: the test of a level without one fails and says so.
const std::map<std::string, LevelCase>& BasesOfTheirTime() {
  static const std::map<std::string, LevelCase> bases = {
      {"Level01", {48, {"Rifleman", "Rifleman", "Rifleman", "Rifleman"}, true, 2, 4}},
      {"Level02", {50, {"MachineGunner", "Rifleman", "Rifleman", "Rifleman"}, true, 2, 6}},
      {"Level03", {52, {"Grenadier", "MachineGunner", "MachineGunner", "Rifleman", "Rifleman"}, true, 2, 7}},
      {"Level04",
       {54, {"Grenadier", "MachineGunner", "MachineGunner", "Rifleman", "Rifleman", "Rifleman"}, true, 2, 7}},
      {"Level05", {56, {"Bazooka", "Bazooka", "Grenadier", "Grenadier", "MachineGunner", "MachineGunner"}, true, 2, 8}},
      {"Level06", {58, {"Sniper", "Bazooka", "Bazooka", "Grenadier", "Grenadier", "MachineGunner"}, true, 2, 9}},
  };
  return bases;
}

class BalanceRunOfEachLevel : public BalanceRun, public ::testing::WithParamInterface<ListedLevel> {};

TEST_P(BalanceRunOfEachLevel, TakesAFewTurnsWithTheBaseOfItsTime) {
  const ListedLevel& listed = GetParam();
  ASSERT_TRUE(listed.error.empty()) << listed.error;
  if (const std::string type = LevelType(listed.name); type != "Default")
    GTEST_SKIP() << listed.name << " is a " << type << " level: the boss fight tests play it";
  const auto found = BasesOfTheirTime().find(listed.name);
  ASSERT_NE(found, BasesOfTheirTime().end())
      << listed.name << " is shipped but has no base of its time in this file: add what a player has by then";
  PlayCase(listed, found->second);
}

INSTANTIATE_TEST_SUITE_P(Shipped, BalanceRunOfEachLevel, ::testing::ValuesIn(ListedLevels()), TestName);

// Bases short of their time: a little short still wins, far short loses to the enemy.
struct ShortBase {
  std::string name;
  std::string level;
  LevelCase c;
};
void PrintTo(const ShortBase& base, std::ostream* out) { *out << base.name; }

class BalanceRunOfAShortBase : public BalanceRun, public ::testing::WithParamInterface<ShortBase> {};

TEST_P(BalanceRunOfAShortBase, WinsOrLosesAsItsStrengthSays) {
  const ListedLevel listed = Listed(GetParam().level);
  ASSERT_TRUE(listed.error.empty()) << listed.error;
  PlayCase(listed, GetParam().c);
}

INSTANTIATE_TEST_SUITE_P(
    Bases, BalanceRunOfAShortBase,
    ::testing::Values(ShortBase{"ThreeRiflemenStillWinLevel01", "Level01",
                                {48, {"Rifleman", "Rifleman", "Rifleman"}, true, 2, 5}},
                      ShortBase{"TwoRiflemenLoseLevel04", "Level04", {54, {"Rifleman", "Rifleman"}, false, 1, 12}}),
    [](const ::testing::TestParamInfo<ShortBase>& info) { return info.param.name; });

TEST_F(BalanceRun, OnTheNightKeepAHelicopterJoinsTheEnemyAfterThePlayersFirstAttack) {
  const ListedLevel nightKeep = Listed("Level03");
  ASSERT_TRUE(nightKeep.error.empty()) << nightKeep.error;
  StartLevel(nightKeep, {"Rifleman", "Rifleman"});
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
