/*
 * Drives the level counters through wins, restarts, bonus levels and relaunches, and checks which
 * level each reload picks. Progress lives in the settings store, so a test writes the stored
 * numbers, wins or restarts, waits for the scene to reload and then reads the manager and the
 * shown text. Two numbers run side by side: the current level, which wraps at the end of the list,
 * and the playing level, which keeps counting for the player. The later tests cover ads, the level
 * cheat, extreme stored values and settings that cannot be saved.
 */
#include <gtest/gtest.h>

#include "game/GameStateController.h"
#include "game/Level.h"
#include "ui/LevelCheat.h"
#include "ui/LevelsDisplay.h"
#include "game/LevelsManager.h"
#include "platform/app/Engine.h"
#include "platform/data/TemplateLibrary.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/Text.h"
#include "platform/ui/Dropdown.h"
#include "support/ShellScene.h"

using namespace fortfire;
using fortfire::testing::World;

namespace {

// The main scene with N ordinary and B bonus levels, loaded the way the game loads it.
class LevelProgression : public ::testing::Test {
 protected:
  void Boot(int levels, int bonus, int bossEvery = 0) {
    fortfire::testing::WriteShellAssets(world, levels, bonus, bossEvery);
    LoadMain();
  }
  // Kept apart from Boot so that a test can store settings before the first load, or load again
  // after a relaunch without rewriting the assets.
  void LoadMain() {
    auto& e = world.engine();
    e.SetSceneList({"scenes/Startup", "scenes/Main"});
    e.LoadProjectContext("ProjectContext");
    e.LoadSceneNow(1);
    world.Step(0.05);
  }
  // Looked up on each call, so no test holds on to a manager across a reload.
  LevelsManager& Manager() { return *LevelsManager::Instance(); }
  std::string Playing() { return Manager().CurrentLevel()->Name(); }
  // Wins the level and waits for the reload (restart delay and the interstitial); a reload
  // that never comes fails instead of hanging.
  ::testing::AssertionResult WinAndReload() {
    constexpr double RELOAD_LIMIT = 30;  // seconds of game time; a reload takes well under 10
    // Taken before the win is requested, so that the reload shows as a change in the count.
    const int loads = world.engine().LoadCount();
    Manager().LoadNextLevel(true);
    for (double waited = 0; world.engine().LoadCount() == loads; waited += 0.25) {
      if (waited >= RELOAD_LIMIT)
        return ::testing::AssertionFailure() << "no reload within " << RELOAD_LIMIT << " s of winning "
                                             << Manager().CurrentLevel()->Name();
      world.Step(0.25);
    }
    // The new scene gets the same short first step as in LoadMain before a test looks at it.
    world.Step(0.05);
    return ::testing::AssertionSuccess();
  }
  platform::SettingsStore& Settings() { return platform::Settings(); }

  World world{"temp"};
};

TEST_F(LevelProgression, AFreshInstallPlaysTheFirstTemplateAndShowsLevel1) {
  Boot(3, 1);
  EXPECT_EQ(Playing(), "Level1");
  EXPECT_EQ(Manager().CurrentLevelNumber(), 1);
  EXPECT_EQ(Manager().LoopNumber(), 1);
  auto* display = world.engine().ActiveScene().Find("Canvas/LevelText")->GetComponent<LevelsDisplay>();
  EXPECT_EQ(display->ShownText(), "Level 1");
}

TEST_F(LevelProgression, ThirtyLevelsLoopBackToLevel20) {
  Boot(30, 1);
  // The scene is already running Level1; the win goes by the stored numbers, so writing 20 here is
  // enough to continue at 21.
  Settings().SetInt(LevelsManager::CURRENT_LEVEL_KEY, 20);
  Settings().SetInt(LevelsManager::PLAYING_LEVEL_KEY, 20);
  ASSERT_TRUE(WinAndReload());
  EXPECT_EQ(Manager().CurrentLevelNumber(), 21);
  EXPECT_EQ(Playing(), "Level21");
  Settings().SetInt(LevelsManager::CURRENT_LEVEL_KEY, 30);
  Settings().SetInt(LevelsManager::PLAYING_LEVEL_KEY, 30);
  ASSERT_TRUE(WinAndReload());
  // Past level 30 the current level goes back to 20, while the playing level moves on from 30 to
  // 31 and the loop number from 1 to 2.
  EXPECT_EQ(Manager().CurrentLevelNumber(), 20);
  EXPECT_EQ(Manager().PlayingLevel(), 31);
  EXPECT_EQ(Manager().LoopNumber(), 2);
  EXPECT_EQ(Playing(), "Level20");
  auto* display = world.engine().ActiveScene().Find("Canvas/LevelText")->GetComponent<LevelsDisplay>();
  EXPECT_EQ(display->ShownText(), "Level 31");
  for (int i = 0; i < 11; ++i) ASSERT_TRUE(WinAndReload());  // levels 20 to 30 again
  // Ten wins lead from 20 to 30 and the eleventh wraps to 20 again, so the playing level is 31 +
  // 11 = 42.
  EXPECT_EQ(Manager().CurrentLevelNumber(), 20);
  EXPECT_EQ(Manager().PlayingLevel(), 42);
  EXPECT_EQ(Manager().LoopNumber(), 3);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(WinAndReload());
  EXPECT_EQ(Manager().PlayingLevel(), 45);
  EXPECT_EQ(Playing(), "Level23");
}

TEST_F(LevelProgression, TenLevelsAlternateTheLastTwoAfterTheEnd) {
  Boot(10, 1);
  Settings().SetInt(LevelsManager::CURRENT_LEVEL_KEY, 10);
  ASSERT_TRUE(WinAndReload());  // stores 20; the load finds 20 > 10 and stores 9
  EXPECT_EQ(Manager().CurrentLevelNumber(), 9);
  EXPECT_EQ(Playing(), "Level9");
  EXPECT_EQ(Manager().LoopNumber(), 2);
  // With ten levels the loop is just 9 and 10: this win moves from 9 to 10, and the next one
  // passes the end again, returns to 9 and raises the loop number to 3.
  ASSERT_TRUE(WinAndReload());
  EXPECT_EQ(Playing(), "Level10");
  ASSERT_TRUE(WinAndReload());
  EXPECT_EQ(Playing(), "Level9");
  EXPECT_EQ(Manager().LoopNumber(), 3);
}

TEST_F(LevelProgression, BonusLevelsWrapAndLeaveTheShownNumberAlone) {
  Boot(5, 2);
  Settings().SetInt(LevelsManager::PLAYING_LEVEL_KEY, 4);
  Manager().SetNextBonus(true);
  // Bonus 2 is the last of the two, so winning it below has to wrap.
  Settings().SetInt(LevelsManager::CURRENT_BONUS_LEVEL_KEY, 2);
  ASSERT_TRUE(WinAndReload());  // completes the ordinary level 1, then plays bonus 2
  EXPECT_EQ(Playing(), "Bonus2");
  EXPECT_FALSE(Manager().NextBonus()) << "the load itself uses the offer up";
  EXPECT_EQ(Manager().CurrentLevel()->FOV(), 40.0f);
  auto* display = world.engine().ActiveScene().Find("Canvas/LevelText")->GetComponent<LevelsDisplay>();
  EXPECT_EQ(display->ShownText(), "Bonus");
  const int shown = Manager().PlayingLevel();
  // Winning bonus 2 of 2 sets the bonus number back to 1 and counts a loop. Play resumes at
  // Level2, where the earlier win over Level1 had moved the ordinary counter.
  ASSERT_TRUE(WinAndReload());
  EXPECT_EQ(Manager().CurrentBonusLevelNumber(), 1);
  EXPECT_EQ(Manager().LoopNumber(), 2);
  EXPECT_EQ(Manager().PlayingLevel(), shown);
  EXPECT_EQ(Playing(), "Level2");
}

TEST_F(LevelProgression, StoredNumbersBeyondTheListsAreReplacedByLengthMinusOne) {
  Boot(4, 3);
  // With three bonus levels, a stored 9 becomes 3 - 1 = 2, not the last level, 3.
  Settings().SetInt(LevelsManager::CURRENT_BONUS_LEVEL_KEY, 9);
  Manager().SetNextBonus(true);
  Manager().RestartLevel(false);
  world.Step(1.0);
  EXPECT_EQ(Manager().CurrentBonusLevelNumber(), 2);
  EXPECT_EQ(Playing(), "Bonus2");
  Manager().RestartLevel(false);  // losing or restarting a bonus level returns to the ordinary one
  world.Step(1.0);
  EXPECT_EQ(Playing(), "Level1");
}

TEST_F(LevelProgression, RestartWithoutAnInterstitialReloadsRightAfterTheDelay) {
  Boot(3, 1);
  platform::Ads().SetInterstitialBehaviour(platform::InterstitialBehaviour::Unavailable);
  const int loads = world.engine().LoadCount();
  Manager().RestartLevel(true);
  // The two steps bracket the restart delay: nothing has reloaded at 0.45 s, and the reload has
  // happened by 0.55 s.
  world.Step(0.45);
  EXPECT_EQ(world.engine().LoadCount(), loads);
  world.Step(0.1);
  EXPECT_EQ(world.engine().LoadCount(), loads + 1);
  // The history has an entry for the request even though no interstitial was available.
  EXPECT_EQ(platform::Ads().History().back().placement, LevelsManager::ADS_PLACEMENT);
  EXPECT_EQ(Manager().CurrentLevelNumber(), 1) << "a restart changes no counter";
}

// The dismissal calls back into the manager, so the manager's own life decides whether it runs.
TEST_F(LevelProgression, AnInterstitialThatClosesAfterTheManagerIsGoneReloadsNothing) {
  Boot(3, 1);
  platform::Ads().SetReady(true);
  const int loads = world.engine().LoadCount();
  Manager().RestartLevel(true);
  // Long enough for the restart delay to pass and the ad to open, but not for it to close.
  world.Step(0.6);
  ASSERT_TRUE(platform::Ads().IsShowingAd());
  world.engine().Destroy(Manager());
  // Runs past the end of the ad, so its dismissal comes while the manager no longer exists. The
  // unchanged load count shows that nothing acted on it.
  world.Step(platform::Ads().Config().adDurationSeconds + 0.5);
  EXPECT_FALSE(platform::Ads().IsShowingAd());
  EXPECT_EQ(world.engine().LoadCount(), loads);
}

TEST_F(LevelProgression, BossLevelsCountWhenCompletedAndCountersSurviveARelaunch) {
  // A boss every two levels makes Level2 the first one. Arriving there leaves the count at 0, and
  // winning it raises the count to 1.
  Boot(4, 1, 2);
  ASSERT_TRUE(WinAndReload());
  EXPECT_EQ(Manager().CompletedBossLevels(), 0);
  EXPECT_EQ(Manager().CurrentLevel()->Type(), LevelType::BossFight);
  ASSERT_TRUE(WinAndReload());
  EXPECT_EQ(Manager().CompletedBossLevels(), 1);
  world.Restart();
  LoadMain();
  EXPECT_EQ(Playing(), "Level3");
  EXPECT_EQ(Manager().PlayingLevel(), 3);
  EXPECT_EQ(Manager().CompletedBossLevels(), 1);
}

}  // namespace

namespace fortfire {
// Passes a dropdown made in code to LevelCheat. It stands outside the unnamed namespace because a
// class in there could not be named from another source file.
class LevelCheatTestAccess {
 public:
  static void SetDropdown(LevelCheat& cheat, platform::Dropdown& dropdown) { cheat.SetDropdown(&dropdown); }
};
}  // namespace fortfire

namespace {

TEST_F(LevelProgression, TheLevelCheatJumpsToTheChosenLevelWithoutAnAd) {
  Boot(6, 1);
  auto& e = world.engine();
  auto& holder = e.CreateObject("Cheat");
  auto& dropdown = holder.AddComponent<platform::Dropdown>();
  auto& cheat = holder.AddComponent<LevelCheat>();
  // The cheat is created in code after the scene has loaded, so the test injects its dependencies
  // itself, before the first step.
  e.ActiveScene().container()->InjectInto(cheat);
  LevelCheatTestAccess::SetDropdown(cheat, dropdown);
  world.Step(0.05);
  ASSERT_EQ(dropdown.options().size(), 6u);
  EXPECT_EQ(dropdown.options()[3], "Level 4");
  EXPECT_EQ(dropdown.value(), 0);
  const size_t adsBefore = platform::Ads().History().size();
  // Options count from 0 and levels from 1, so value 4 chooses Level5.
  dropdown.SetValue(4);
  world.Step(1.0);
  EXPECT_EQ(Playing(), "Level5");
  EXPECT_EQ(Manager().PlayingLevel(), 5);
  EXPECT_EQ(platform::Ads().History().size(), adsBefore);
}

}  // namespace

namespace {

// Damaged or edited settings: counters at int's limits are read as the nearest sane value, so
// neither the load (n - 1) nor a win (n + 1) overflows.
TEST_F(LevelProgression, StoredCountersAtIntsLimitsAreClampedBeforeUse) {
  // MIN is written as a subtraction because the literal 2147483648 does not fit in an int, even
  // with a minus in front.
  constexpr int MIN = -2147483647 - 1, MAX = 2147483647;
  // Boot would load the scene at once; the damaged values have to be stored before that first
  // load.
  fortfire::testing::WriteShellAssets(world, 5, 2, 0);
  Settings().SetInt(LevelsManager::CURRENT_LEVEL_KEY, MIN);
  Settings().SetInt(LevelsManager::PLAYING_LEVEL_KEY, MAX);
  Settings().SetInt(LevelsManager::LOOP_NUMBER_KEY, MAX);
  Settings().SetInt(LevelsManager::COMPLETED_BOSS_LEVELS_KEY, MIN);
  Settings().SetInt(LevelsManager::CURRENT_BONUS_LEVEL_KEY, MIN);
  LoadMain();
  EXPECT_EQ(Playing(), "Level1");
  EXPECT_EQ(Manager().CurrentLevelNumber(), 1);
  EXPECT_EQ(Manager().PlayingLevel(), LevelsManager::MAX_STORED_COUNTER);
  EXPECT_EQ(Manager().CompletedBossLevels(), 0);
  EXPECT_EQ(Manager().CurrentBonusLevelNumber(), 1);
  WinAndReload();
  EXPECT_EQ(Playing(), "Level2");
  // The counter is limited when read, not when stored: the win adds 1 to the limited value and
  // stores the limit plus one, which the next read brings back down.
  EXPECT_EQ(Settings().GetInt(LevelsManager::PLAYING_LEVEL_KEY), LevelsManager::MAX_STORED_COUNTER + 1);
  EXPECT_EQ(Manager().PlayingLevel(), LevelsManager::MAX_STORED_COUNTER);

  // Five levels give 5 - 1 = 4, hence Level4 below.
  Settings().SetInt(LevelsManager::CURRENT_LEVEL_KEY, MAX);  // beyond the list: length - 1, as always
  Manager().RestartLevel(false);
  world.Step(1.0);
  EXPECT_EQ(Playing(), "Level4");
}

// Settings that cannot be written do not stop the game: it plays on, in memory.
TEST_F(LevelProgression, AGameWhoseSettingsCannotBeWrittenPlaysOnInMemory) {
  // A directory that already has the settings file's name keeps a file from being written there.
  std::filesystem::create_directory(world.dataDir() / platform::SettingsStore::FILE_NAME);
  platform::LogCapture log;
  Boot(3, 1);
  EXPECT_EQ(Playing(), "Level1");
  WinAndReload();
  WinAndReload();
  EXPECT_EQ(Playing(), "Level3");
  EXPECT_EQ(Manager().PlayingLevel(), 3);
  EXPECT_FALSE(Settings().SavesProgress());
  int unsaved = 0;
  for (const auto& line : log.Lines(platform::LogLevel::Warning))
    if (line.find("Progress will not be saved") != std::string::npos) ++unsaved;
  // Two wins change the counters, yet the warning appears once rather than with each failed save.
  EXPECT_EQ(unsaved, 1);
}

}  // namespace

