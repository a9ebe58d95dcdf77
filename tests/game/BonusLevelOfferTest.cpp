/*
 * Plays through the bonus level offer that follows a win on level 2 and checks what each answer
 * leads to. ReachOffer prepares the stored level numbers, loads, wins and moves past the rewards
 * until the offer shows; a test then presses buttons, with the ad's outcome chosen beforehand, and
 * waits for the reload that starts the next level. The parameterised test also watches every
 * commit to the settings, so that the reward and level progress are seen to change together.
 */
#include <gtest/gtest.h>

#include "economy/EconomyWorld.h"
#include "economy/RewardController.h"
#include "economy/User.h"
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
    // Both numbers are stored before Load so that the levels start from them. The bonus number
    // decides the kind of offer: 1 is free, 2 costs an ad.
    economy.Settings().SetInt(LevelsManager::CURRENT_LEVEL_KEY, 2);
    economy.Settings().SetInt(LevelsManager::CURRENT_BONUS_LEVEL_KEY, bonusNumber);
    economy.Load();
    ASSERT_TRUE(economy.Levels().CurrentLevel()->HasBonusLevel());
    economy.Win();
    // The steps before and after Continue give the reward screen and then the offer time to
    // appear; pressing or checking earlier would find them not ready.
    economy.world.Step(1.2);
    economy.Get<RewardController>("Game/Rewards").Continue();
    economy.world.Step(0.5);
    ASSERT_TRUE(Panel().IsShowing());
  }
  BonusLevelSuggestUI& Panel() { return economy.Get<BonusLevelSuggestUI>("Canvas/BonusOffer"); }
  BonusLevelSuggester& Suggester() { return economy.Get<BonusLevelSuggester>("Game/BonusLevels"); }
  bool Active(const std::string& name) {
    // Reads the object's own flag, so the answer does not depend on whether its parents are
    // active.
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
  // The second press and the close must be ignored once the offer is accepted, which is why the
  // load count may grow by one only.
  Panel().OnGetButon();
  Panel().OnGetButon();
  Panel().OnCloseButton();
  ASSERT_TRUE(economy.StepUntilReload());
  EXPECT_EQ(economy.Loads(), loads + 1);
  EXPECT_EQ(economy.Levels().CurrentLevel()->Type(), LevelType::BonusBossFight);
  // The win had already moved the regular level on to 3, and playing the bonus level must not
  // change that.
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
  // False means no reload came in the time stepped. Both the close pressed during the ad and the
  // skipped ad must leave the game where it is.
  EXPECT_FALSE(economy.StepUntilReload(4));
  EXPECT_TRUE(Panel().IsShowing()) << "an ad closed early leaves the offer up";

  // The same button works now that the ad is over, and it leads to regular level 3.
  Panel().OnCloseButton();
  ASSERT_TRUE(economy.StepUntilReload());
  EXPECT_EQ(economy.Levels().CurrentLevel()->Type(), LevelType::Default);
  EXPECT_EQ(economy.Levels().CurrentLevelNumber(), 3);
}

enum class Answer { Free, WatchedAd, NoAdThenDecline, AdClosedEarlyThenDecline, Decline, Quit };
struct AnswerCase {
  Answer answer;
  int bonusNumber;
  LevelType next;
};
class BonusOfferAnswer : public BonusOffer, public ::testing::WithParamInterface<AnswerCase> {
 protected:
  // Puts the four stored values a win changes into one string, so that a commit can be compared as
  // a whole. The defaults stand in for keys not yet written.
  std::string State() {
    auto& s = economy.Settings();
    return "coins " + std::to_string(s.GetInt("Coins", 0)) + " skips " +
           std::to_string(s.GetInt(User::REWARD_SKIPS_KEY, 0)) + " level " +
           std::to_string(s.GetInt(LevelsManager::CURRENT_LEVEL_KEY, 1)) + " playing " +
           std::to_string(s.GetInt(LevelsManager::PLAYING_LEVEL_KEY, 1));
  }
};

// However the offer is answered, or left unanswered by quitting, the win on level 2 is paid and
// counted once: every commit shows the player before the win or after it, never in between.
TEST_P(BonusOfferAnswer, TheWinIsPaidAndCountedOnce) {
  const AnswerCase& c = GetParam();
  economy.Settings().SetInt("Coins", 0);
  // The win adds 350 coins and one skip and moves both level numbers up by one. A mixture, such as
  // 350 coins with level 2, would mean that quitting at that commit pays the win twice.
  const std::string before = "coins 0 skips 0 level 2 playing 1", after = "coins 350 skips 1 level 3 playing 2";
  std::vector<std::string> seen;
  // Installed before ReachOffer so that the commits made during the win are recorded too.
  economy.Settings().SetCommitObserver([&] { seen.push_back(State()); });
  ReachOffer(c.bonusNumber);
  EXPECT_EQ(State(), after) << "paid and counted while the offer shows";

  switch (c.answer) {
    case Answer::Free:
    case Answer::Decline:
      break;
    case Answer::WatchedAd:
      platform::Ads().SetRewardedBehaviour(platform::RewardedBehaviour::Complete);
      break;
    case Answer::NoAdThenDecline:
    case Answer::AdClosedEarlyThenDecline:
      // Both cases press the button first and get no reward from the ad; the shared close below
      // then declines the offer.
      platform::Ads().SetRewardedBehaviour(c.answer == Answer::NoAdThenDecline ? platform::RewardedBehaviour::Unavailable
                                                                               : platform::RewardedBehaviour::Skip);
      Panel().OnGetButon();
      economy.world.Step(1);
      break;
    case Answer::Quit:
      // Loading again without an answer must neither pay the win a second time nor lose it.
      economy.Load();  // the next start on the same store
      break;
  }
  if (c.answer == Answer::Free || c.answer == Answer::WatchedAd) Panel().OnGetButon();
  else if (c.answer != Answer::Quit) Panel().OnCloseButton();
  if (c.answer != Answer::Quit) {
    ASSERT_TRUE(economy.StepUntilReload());
  }
  EXPECT_FALSE(economy.StepUntilReload(2)) << "one reload";
  // The observer writes to a local vector, so it must be removed before that vector goes out of
  // scope.
  economy.Settings().SetCommitObserver(nullptr);

  EXPECT_EQ(State(), after);
  EXPECT_EQ(economy.Levels().CurrentLevel()->Type(), c.next);
  // Without any recorded commit the loop below would pass without checking anything.
  ASSERT_FALSE(seen.empty());
  for (const std::string& s : seen) EXPECT_TRUE(s == before || s == after) << s;
}

// Only the free answer uses bonus number 1, since that offer cannot be declined. Just the free and
// the fully watched offers lead to the boss fight.
INSTANTIATE_TEST_SUITE_P(EveryAnswer, BonusOfferAnswer,
                         ::testing::Values(AnswerCase{Answer::Free, 1, LevelType::BonusBossFight},
                                           AnswerCase{Answer::WatchedAd, 2, LevelType::BonusBossFight},
                                           AnswerCase{Answer::NoAdThenDecline, 2, LevelType::Default},
                                           AnswerCase{Answer::AdClosedEarlyThenDecline, 2, LevelType::Default},
                                           AnswerCase{Answer::Decline, 2, LevelType::Default},
                                           AnswerCase{Answer::Quit, 2, LevelType::Default}));

TEST_F(BonusOffer, AWatchedAdPlaysTheBonusLevel) {
  ReachOffer(2);
  platform::Ads().SetRewardedBehaviour(platform::RewardedBehaviour::Complete);
  Panel().OnGetButon();
  ASSERT_TRUE(economy.StepUntilReload());
  // The stored bonus number 2 selects the level, so the name shows that the counter and not merely
  // the level type was followed.
  EXPECT_EQ(economy.Levels().CurrentLevel()->Name(), "Bonus2");
}

}  // namespace
