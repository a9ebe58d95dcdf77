// Balance runs: a few levels along the campaign's curve, each played headless by the balance
// bot with the base a player who never watches an ad has by then, once aiming with care and
// once carelessly, on fixed seeds. The full tables are the balance tool's (fortfire --balance).
#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "app/BalanceBot.h"

namespace {

struct CurveCase {
  std::string name;
  int level;      // entry of the level list
  double skill;   // the bot's skill: 0.8 careful, 0.3 careless
  uint64_t seed;
  bool wins;
  int minTurns, maxTurns;
};
void PrintTo(const CurveCase& c, std::ostream* out) { *out << c.name; }

class BalanceRun : public ::testing::TestWithParam<CurveCase> {};

TEST_P(BalanceRun, PlaysAsTheCurveSays) {
  const CurveCase& c = GetParam();
  const fortfire::BotResult result = fortfire::PlayBotGame({.assetsDir = std::string(FORTFIRE_SOURCE_DIR) + "/assets",
                                                            .level = c.level,
                                                            .base = fortfire::BaseOfItsTime(std::string(FORTFIRE_SOURCE_DIR) + "/assets", c.level),
                                                            .skill = c.skill,
                                                            .seed = c.seed,
                                                            .maxTurns = 14});
  ASSERT_TRUE(result.error.empty()) << result.error;
  std::cout << "balance: level " << c.level << " skill " << c.skill << ": " << (result.won ? "win" : "loss")
            << " in " << result.turns << " turns, " << result.unitsLost << " units lost\n";
  EXPECT_EQ(result.won, c.wins);
  EXPECT_GE(result.turns, c.minTurns);
  EXPECT_LE(result.turns, c.maxTurns);
}

INSTANTIATE_TEST_SUITE_P(
    Curve, BalanceRun,
    ::testing::Values(
        // A new player's one rifleman against the first fortress's two.
        CurveCase{"FirstLevelCareful", 1, 0.8, 3, true, 2, 6},
        // Early: three riflemen against the outpost's three.
        CurveCase{"OutpostCareful", 2, 0.8, 3, true, 3, 6},
        // After the first boss: the watchtowers, where a careless player needs more turns.
        CurveCase{"WatchCareful", 7, 0.8, 5, true, 3, 6}, CurveCase{"WatchCareless", 7, 0.3, 5, true, 3, 8}),
    [](const ::testing::TestParamInfo<CurveCase>& info) { return info.param.name; });

}  // namespace
