/*
 * Checks what a battle pays and that it is paid once. Winning or losing starts the result screen
 * with its roulette; the player then takes the multiplied reward through an ad or continues
 * without it, and the controller stores coins, skips and level before the main scene is loaded
 * again. The count of skipped rewards selects the next roulette. The tests set level, skips and
 * coins in the settings store, play this path through EconomyWorld, and read the store after the
 * reload.
 */
#include <climits>

#include <gtest/gtest.h>

#include "economy/Bank.h"
#include "economy/EconomyWorld.h"
#include "economy/RewardController.h"
#include "economy/User.h"
#include "game/Level.h"
#include "platform/services/PlatformServices.h"
#include "platform/storage/SettingsStore.h"
#include "ui/ResultPanelUI.h"
#include "ui/ResultUI.h"
#include "ui/RewardRouletteUI.h"

using namespace fortfire;
using fortfire::testing::EconomyWorld;

namespace {

class Rewards : public ::testing::Test {
 protected:
  // These helpers look the component up at each call, because every reload of the scene replaces
  // the objects; a reference kept from before a reload must not be used after it.
  RewardController& Controller() { return economy.Get<RewardController>("Game/Rewards"); }
  RewardRouletteUI& Roulette() { return economy.Get<RewardRouletteUI>("Canvas/Roulette"); }
  Bank& TheBank() { return economy.Get<Bank>("Game/Bank"); }
  int Skips() { return economy.Settings().GetInt(User::REWARD_SKIPS_KEY, 0); }
  // Ends the battle and waits for the roulette to run.
  void EndAndWaitForRoulette(bool win) {
    if (win) economy.Win(); else economy.Lose();
    // Waits up to 3 s for the slider. A failed ASSERT below ends only this helper, and the calling
    // test goes on.
    for (int i = 0; i < 30 && !Roulette().IsSliderMoving(); ++i) economy.world.Step(0.1);
    ASSERT_TRUE(Roulette().IsShowing());
    ASSERT_TRUE(Roulette().IsSliderMoving());
  }
  EconomyWorld economy;
};

TEST_F(Rewards, CoinsGrowWithTheLevelAndSaturateInsteadOfOverflowing) {
  struct Case { int level, win, lose; };
  // Up to level 20 the loss pays a third of the win rounded to the nearest 50: 350 / 3 = 117 gives
  // 100, and 550 / 3 = 183 gives 200.
  for (Case c : {Case{1, 350, 100}, Case{2, 450, 150}, Case{3, 550, 200}, Case{5, 900, 300}, Case{10, 2550, 850},
                 Case{20, 8800, 2950},
                 // single precision at this size: INT_MAX / 3 is 715827882, the nearest float 715827904
                 Case{50000, INT_MAX, 715827904}}) {
    SCOPED_TRACE(c.level);
    economy.Settings().SetInt(LevelsManager::PLAYING_LEVEL_KEY, c.level);
    EXPECT_EQ(Controller().WinCoinsReward(), c.win);
    EXPECT_EQ(Controller().LoseCoinsReward(), c.lose);
  }
}

TEST_F(Rewards, TheRouletteFollowsTheDeclinesInARow) {
  // The roulette with the largest skip count not above the player's is chosen: 4 declines still
  // get the one for 3, and 40 get the one for 5.
  for (auto [skips, wanted] : {std::pair{0, 0}, {1, 0}, {2, 0}, {3, 3}, {4, 3}, {5, 5}, {40, 5}})
    EXPECT_EQ(Controller().ChooseRoulette(skips)->Skips(), wanted) << skips << " declines";
  RewardRoulette two, four;
  two._skips = 2;
  four._skips = 4;
  // The larger one is listed first, so the answer for 3 cannot come from taking the first entry.
  Controller().SetRoulettes({four, two});
  EXPECT_EQ(Controller().ChooseRoulette(0)->Skips(), 4) << "below every roulette: the largest";
  EXPECT_EQ(Controller().ChooseRoulette(3)->Skips(), 2);
  // With no roulettes the result is null, which a caller has to expect.
  Controller().SetRoulettes({});
  EXPECT_EQ(Controller().ChooseRoulette(3), nullptr);
}

// The roulette for five declines has one x7 section, so wherever the slider is the multiplier is 7.
TEST(RewardPayment, AWatchedAdMultipliesASkippedOrDeclinedOneDoesNot) {
  struct Case { const char* name; platform::RewardedBehaviour ad; bool cont; int coins, skips; };
  // All three win level 1 for 350 coins with 5 skips stored. Only the declined reward adds a skip,
  // 5 + 1 = 6; asking for the ad resets the count to 0 even if it is closed early.
  for (Case c : {Case{"watched", platform::RewardedBehaviour::Complete, false, 350 * 7, 0},
                 Case{"closed early", platform::RewardedBehaviour::Skip, false, 350, 0},
                 Case{"declined", platform::RewardedBehaviour::Complete, true, 350, 6}}) {
    SCOPED_TRACE(c.name);
    EconomyWorld economy;
    economy.Settings().SetInt(User::REWARD_SKIPS_KEY, 5);
    // An explicit zero is needed, since a player without stored coins owns the next unit's price
    // and the sums would be off by it.
    economy.Settings().SetInt("Coins", 0);
    platform::Ads().SetRewardedBehaviour(c.ad);
    auto& roulette = economy.Get<RewardRouletteUI>("Canvas/Roulette");
    auto& controller = economy.Get<RewardController>("Game/Rewards");
    economy.Win();
    for (int i = 0; i < 30 && !roulette.IsSliderMoving(); ++i) economy.world.Step(0.1);
    economy.world.Step(0.2);
    // 350 * 7 = 2450, shown before the player has decided.
    EXPECT_EQ(roulette.RouletteCoinsText(), "+ 2450");
    if (c.cont) controller.Continue(); else controller.GetReward();
    ASSERT_TRUE(economy.StepUntilReload());
    EXPECT_EQ(platform::Settings().GetInt("Coins", -1), c.coins);
    EXPECT_EQ(platform::Settings().GetInt(User::REWARD_SKIPS_KEY, -1), c.skips);
    EXPECT_EQ(economy.Levels().CurrentLevelNumber(), 2);
  }
}

TEST_F(Rewards, EveryBattleIsPaidOnceAndMovesOnOnceHoweverOftenTheButtonsArePressed) {
  economy.Settings().SetInt("Coins", 0);
  EndAndWaitForRoulette(true);
  // The first press settles the outcome. The repeat would otherwise pay another 350, add a second
  // skip or move on one more level, and the ad button could pay on top.
  Roulette().OnContinueButton();
  Roulette().OnContinueButton();   // pressed again while the roulette hides
  Roulette().OnGetRewardButton();  // and the ad button too
  ASSERT_TRUE(economy.StepUntilReload());
  EXPECT_EQ(platform::Settings().GetInt("Coins", -1), 350);
  EXPECT_EQ(Skips(), 1);
  EXPECT_EQ(economy.Levels().CurrentLevelNumber(), 2) << "one level on, none skipped";
  EXPECT_FALSE(economy.StepUntilReload(3)) << "and only one reload";

  // Continue while the ad is on screen: the ad's answer pays, once (a loss on level 2 pays 150).
  economy.Settings().SetInt(User::REWARD_SKIPS_KEY, 5);
  // With 5 skips stored the x7 roulette comes up, so the loss on level 2 pays 150 * 7 = 1050
  // whatever the slider's position.
  platform::Ads().SetRewardedBehaviour(platform::RewardedBehaviour::Complete);
  EndAndWaitForRoulette(false);
  Controller().GetReward();
  // The ad has been asked for and its answer is pending, so this must not count as a decline:
  // skips end at 0 and not at 6.
  Controller().Continue();
  Controller().GetReward();
  ASSERT_TRUE(economy.StepUntilReload());
  EXPECT_EQ(platform::Settings().GetInt("Coins", -1), 350 + 150 * 7);
  EXPECT_EQ(Skips(), 0);
  // A loss repeats the level, so the number stays at 2.
  EXPECT_EQ(economy.Levels().CurrentLevelNumber(), 2);
}

// Whatever commit a kill follows, the coins of a win, the skips and the level counters agree:
// a level is never paid and then played again.
TEST_F(Rewards, OneBattleOutcomeIsOneTransaction) {
  economy.Settings().SetInt("Coins", 0);
  EndAndWaitForRoulette(true);
  std::vector<std::string> seen;
  // Called at each commit, it notes coins, skips and level as a restart would then find them. It
  // is set only after the roulette runs, so earlier commits are not recorded.
  platform::Settings().SetCommitObserver([&] {
    seen.push_back(std::to_string(platform::Settings().GetInt("Coins", -1)) + " skips " + std::to_string(Skips()) +
                   " level " + std::to_string(economy.Levels().CurrentLevelNumber()));
  });
  Roulette().OnContinueButton();
  ASSERT_TRUE(economy.StepUntilReload());
  // The observer refers to the local list, so it has to be removed before the test returns.
  platform::Settings().SetCommitObserver(nullptr);
  ASSERT_FALSE(seen.empty());
  // Were the values committed one by one, an entry such as 350 coins with level 1 would turn up
  // here.
  for (const std::string& state : seen) EXPECT_EQ(state, "350 skips 1 level 2");
}

TEST_F(Rewards, ALossRestartsWithTheLoseCoinsAndNoRouletteStillPaysAndMovesOn) {
  economy.Settings().SetInt("Coins", 0);
  EndAndWaitForRoulette(false);
  Controller().Continue();
  ASSERT_TRUE(economy.StepUntilReload());
  EXPECT_EQ(platform::Settings().GetInt("Coins", -1), 100);
  EXPECT_EQ(economy.Levels().CurrentLevelNumber(), 1);

  platform::LogCapture log;
  // Set after the reload, because the new scene has a new controller with its own roulettes.
  Controller().SetRoulettes({RewardRoulette{}});  // a roulette with no sections
  economy.Win();
  // No button is pressed here: with no roulette to show, the plain reward is paid and the scene
  // moves on by itself.
  ASSERT_TRUE(economy.StepUntilReload());
  EXPECT_TRUE(log.Contains("RewardRouletteController: Roulette has no sections"));
  EXPECT_FALSE(Roulette().IsShowing());
  EXPECT_EQ(platform::Settings().GetInt("Coins", -1), 100 + 350);
  EXPECT_EQ(economy.Levels().CurrentLevelNumber(), 2);
}

TEST_F(Rewards, ADelayedResultPanelIsDroppedWhenTheScreenMovesOn) {
  auto& result = economy.Get<ResultUI>("Canvas/Result");
  result.ShowWinPanel(1.5f);
  ASSERT_NE(result.ActivePanel(), nullptr);
  EXPECT_FALSE(result.ActivePanel()->IsShowing()) << "chosen at once, shown later";
  result.HideActivePanel();
  // 2 s is longer than the delay of 1.5 s, so a show that was still pending would have taken place
  // by now.
  economy.world.Step(2.0);
  EXPECT_FALSE(result.ActivePanel()->IsShowing());
}

}  // namespace

// Boss levels pay soft currency too; a bonus boss level multiplies both.
class BossRewards : public ::testing::Test {
 protected:
  EconomyWorld economy{4, 2, 1};  // every ordinary level is a boss fight
};

TEST_F(BossRewards, SoftGrowsWithCompletedBossLevelsAndIsPaidWithTheCoins) {
  auto& controller = economy.Get<RewardController>("Game/Rewards");
  for (auto [completed, soft] : {std::pair{0, 15}, {1, 25}, {2, 35}, {3, 55}, {4, 80}}) {
    economy.Settings().SetInt(LevelsManager::COMPLETED_BOSS_LEVELS_KEY, completed);
    EXPECT_EQ(controller.WinSoftReward(), soft) << completed << " boss levels";
  }
  // Two completed boss levels select the 35 of the table above, which is the amount expected in
  // the store at the end.
  economy.Settings().SetInt(LevelsManager::COMPLETED_BOSS_LEVELS_KEY, 2);
  economy.Settings().SetInt("Coins", 0);
  economy.Win();
  // Gives the result panel time to appear before its soft read-out is checked.
  economy.world.Step(1.5);
  auto& panel = *economy.Get<ResultUI>("Canvas/Result").ActivePanel();
  EXPECT_TRUE(panel.Soft()->IsShowing());
  // Continuing pays without a multiplier, so both currencies arrive as they are: 35 soft and the
  // 350 coins of level 1.
  controller.Continue();
  ASSERT_TRUE(economy.StepUntilReload());
  EXPECT_EQ(platform::Settings().GetInt("Soft", -1), 35);
  EXPECT_EQ(platform::Settings().GetInt("Coins", -1), 350);
}

TEST_F(BossRewards, ALostBonusLevelPaysDoubleCoinsAndFiveTimesHalfTheSoft) {
  economy.Settings().SetInt(LevelsManager::COMPLETED_BOSS_LEVELS_KEY, 2);
  economy.Settings().SetInt(LevelsManager::PLAYING_LEVEL_KEY, 5);
  // The bonus flag takes effect when the scene is loaded, so the load has to follow it; the type
  // check makes sure the bonus boss level really came up.
  economy.Levels().SetNextBonus(true);
  economy.Load();
  ASSERT_EQ(economy.Levels().CurrentLevel()->Type(), LevelType::BonusBossFight);
  economy.State().TryStartGame();
  economy.State().TryLose();
  auto& controller = economy.Get<RewardController>("Game/Rewards");
  // A loss on level 5 pays 300, doubled to 600.
  EXPECT_EQ(controller.RewardCoins(), 600);
  // Two completed boss levels give 35 for a win; half of that with the fraction dropped is 17, and
  // 17 * 5 = 85.
  EXPECT_EQ(controller.RewardSoft(), 85);
}
