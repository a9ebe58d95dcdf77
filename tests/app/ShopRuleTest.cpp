// The machine player's shop rule, shared by the campaign run and the balance games' base.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/BalanceBot.h"
#include "app/ShopRule.h"

namespace {

using fortfire::ShopPlace;
using fortfire::ShopStep;

const ShopPlace kFree{};
ShopPlace Held(const std::string& kind, int level, bool mergeable = true) { return {kind, level, mergeable}; }

struct RuleCase {
  std::string name;
  std::vector<ShopPlace> places;
  bool canAfford;
  ShopStep::Kind kind;
  int onto, from;
};
void PrintTo(const RuleCase& c, std::ostream* out) { *out << c.name; }

class ShopRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(ShopRule, TakesTheNextStep) {
  const RuleCase& c = GetParam();
  const ShopStep step = fortfire::NextShopStep(c.places, c.canAfford);
  EXPECT_EQ(step.kind, c.kind);
  if (c.kind == ShopStep::Kind::Merge) {
    EXPECT_EQ(step.onto, c.onto);
    EXPECT_EQ(step.from, c.from);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShopRule,
    ::testing::Values(
        RuleCase{"BuysOnAFreePlace", {Held("Rifleman", 1), kFree, Held("Rifleman", 1)}, true, ShopStep::Kind::Buy, -1, -1},
        RuleCase{"KeepsCoinsItCannotSpend", {kFree, kFree}, false, ShopStep::Kind::Done, -1, -1},
        // Room is made only for a unit that can be paid for.
        RuleCase{"NoMergeWithoutCoins", {Held("Rifleman", 1), Held("Rifleman", 1)}, false, ShopStep::Kind::Done, -1, -1},
        // The lowest level goes first, whatever the places' order: the jeep (level 3) before
        // the bazookas (level 4).
        RuleCase{"MergesTheLowestPair",
                 {Held("Bazooka", 4), Held("Jeep", 3), Held("Bazooka", 4), Held("Jeep", 3)},
                 true, ShopStep::Kind::Merge, 1, 3},
        RuleCase{"NoEqualPair", {Held("Rifleman", 1), Held("Grenadier", 3)}, true, ShopStep::Kind::Done, -1, -1},
        // A kind no recipe takes stays where it is.
        RuleCase{"SkipsKindsNoRecipeTakes",
                 {Held("Helicopter", 7, false), Held("Helicopter", 7, false), Held("Sniper", 5), Held("Sniper", 5)},
                 true, ShopStep::Kind::Merge, 2, 3}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return info.param.name; });

// The balance games' base follows the rule on paper: the first level's one rifleman, a full
// base of six once the coins allow, and merges only as room is needed.
TEST(BaseOfItsTime, GrowsByTheShopRule) {
  const std::string assets = std::string(FORTFIRE_SOURCE_DIR) + "/assets";
  EXPECT_EQ(fortfire::BaseOfItsTime(assets, 1), std::vector<std::string>{"Rifleman"});
  EXPECT_EQ(fortfire::BaseOfItsTime(assets, 2), (std::vector<std::string>{"Rifleman", "Rifleman", "Rifleman"}));
  for (int level : {10, 36}) {
    const std::vector<std::string> base = fortfire::BaseOfItsTime(assets, level);
    EXPECT_EQ(base.size(), 6u) << "level " << level;
  }
  EXPECT_THROW(fortfire::BaseOfItsTime("/nonexistent-assets", 3), std::runtime_error);
}

}  // namespace
