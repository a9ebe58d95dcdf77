// The campaign run: the bot plays the first levels from a fresh profile, shopping with the coins
// it earns, and does not get stuck.
#include <gtest/gtest.h>

#include "app/CampaignRun.h"
#include "support/World.h"

namespace {

TEST(CampaignRun, TheFirstLevelsArePlayedThroughFromAFreshProfileWithTheCoinsTheyPay) {
  fortfire::CampaignOptions options;
  options.assetsDir = fortfire::testing::World::ProjectAssets().string();
  options.lastLevel = 2;
  options.seed = 3;
  const fortfire::CampaignResult result = fortfire::PlayCampaign(options);
  EXPECT_EQ(result.stuckAt, 0);
  ASSERT_EQ(result.levels.size(), 2u);
  for (const auto& level : result.levels) {
    SCOPED_TRACE(level.name);
    EXPECT_EQ(level.error, "");
    EXPECT_TRUE(level.won);
    EXPECT_GE(level.tries, 1);
    EXPECT_FALSE(level.base.empty()) << "the bot bought nothing";
    EXPECT_GT(level.coinsPaid, 0) << "the result screens paid nothing";
  }
  // The coins of level 1 went into the base of level 2: a merge or a purchase.
  EXPECT_NE(result.levels[1].base, result.levels[0].base);
}

}  // namespace
