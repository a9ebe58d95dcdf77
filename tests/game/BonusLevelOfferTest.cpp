#include <gtest/gtest.h>

#include "economy/EconomyWorld.h"
#include "economy/RewardController.h"
#include "game/BonusLevelSuggester.h"
#include "game/Level.h"
#include "ui/BonusLevelSuggestUI.h"
#include "ui/RewardRouletteUI.h"

using namespace fortfire;
using fortfire::testing::EconomyWorld;

namespace {

// Level 2 offers a bonus level. Wins level 2 and continues past the roulette to the offer.
class BonusOffer : public ::testing::Test {
 protected:
  void ReachOffer(int bonusNumber) {
    economy.Settings().SetInt(LevelsManager::CURRENT_LEVEL_KEY, 2);
    economy.Settings().SetInt(LevelsManager::CURRENT_BONUS_LEVEL_KEY, bonusNumber);
    economy.Load();
    ASSERT_TRUE(economy.Levels().CurrentLevel()->HasBonusLevel());
    economy.Win();
    economy.world.Step(1.2);
    economy.Get<RewardController>("Game/Rewards").Continue();
    economy.world.Step(0.5);
    ASSERT_TRUE(Panel().IsShowing());
  }
  BonusLevelSuggestUI& Panel() { return economy.Get<BonusLevelSuggestUI>("Canvas/BonusOffer"); }
  BonusLevelSuggester& Suggester() { return economy.Get<BonusLevelSuggester>("Game/BonusLevels"); }
  bool Active(const std::string& name) {
    return economy.world.engine().ActiveScene().Find("Canvas/BonusOffer/Content/" + name)->activeSelf();
  }
  EconomyWorld economy;
};

TEST_F(BonusOffer, TheFirstBonusLevelIsFreeAndCannotBeDeclined) {
  ReachOffer(1);
  EXPECT_TRUE(Active("Free"));
  EXPECT_FALSE(Active("Ad"));
  EXPECT_FALSE(Panel().CanClose());
  const int loads = economy.Loads();
  Panel().OnGetButon();
  Panel().OnGetButon();
  Panel().OnCloseButton();
  ASSERT_TRUE(economy.StepUntilReload());
  EXPECT_EQ(economy.Loads(), loads + 1);
  EXPECT_EQ(economy.Levels().CurrentLevel()->Type(), LevelType::BonusBossFight);
  EXPECT_EQ(economy.Levels().CurrentLevelNumber(), 3) << "the won level is kept";
}

TEST_F(BonusOffer, ALaterOfferCostsAnAdThatMayFailOrBeClosedEarlyAndCanBeDeclined) {
  ReachOffer(2);
  EXPECT_TRUE(Active("Ad"));
  EXPECT_FALSE(Active("Free"));
  EXPECT_TRUE(Panel().CanClose());

  platform::Ads().SetRewardedBehaviour(platform::RewardedBehaviour::Unavailable);
  Panel().OnGetButon();
  economy.world.Step(3);
  EXPECT_TRUE(Panel().IsShowing()) << "no ad: nothing changes";

  platform::Ads().SetRewardedBehaviour(platform::RewardedBehaviour::Skip);
  Panel().OnGetButon();
  Panel().OnCloseButton();  // ignored while the ad is on screen
  EXPECT_FALSE(economy.StepUntilReload(4));
  EXPECT_TRUE(Panel().IsShowing()) << "an ad closed early leaves the offer up";

  Panel().OnCloseButton();
  ASSERT_TRUE(economy.StepUntilReload());
  EXPECT_EQ(economy.Levels().CurrentLevel()->Type(), LevelType::Default);
  EXPECT_EQ(economy.Levels().CurrentLevelNumber(), 3);
}

TEST_F(BonusOffer, AWatchedAdPlaysTheBonusLevel) {
  ReachOffer(2);
  platform::Ads().SetRewardedBehaviour(platform::RewardedBehaviour::Complete);
  Panel().OnGetButon();
  ASSERT_TRUE(economy.StepUntilReload());
  EXPECT_EQ(economy.Levels().CurrentLevel()->Name(), "Bonus2");
}

}  // namespace
