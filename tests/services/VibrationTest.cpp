/*
 * Checks the stored vibration setting, the haptic requests made for each strength, and which
 * object Instance() reports. Request counts live in one shared Haptics object, so the fixture
 * clears them around each test, while its World member provides the settings and can be restarted.
 * The last test loads the main scene instead and checks that its container and Instance() agree.
 */
#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/services/Haptics.h"
#include "platform/services/PlatformServices.h"
#include "services/Vibration.h"
#include "platform/di/Container.h"
#include "support/ShellScene.h"
#include "support/World.h"

using namespace fortfire;

namespace {

class VibrationTest : public ::testing::Test {
 protected:
  // The counts outlast a single test, so they are cleared before it as well as after it.
  void SetUp() override { platform::Haptics::Shared().ResetCounts(); }
  void TearDown() override { platform::Haptics::Shared().ResetCounts(); }

  int Impacts(platform::HapticImpact strength) { return platform::Haptics::Shared().ImpactCount(strength); }
  // Medium is played twice, so the expected counts 1, 2, 1 reveal a medium request sent with
  // another strength.
  void PlayAll(Vibration& v) {
    v.TryPlayLightVibration();
    v.TryPlayMediumVibration();
    v.TryPlayMediumVibration();
    v.TryPlayHeavyVibration();
  }

  fortfire::testing::World world;
};

}  // namespace

TEST_F(VibrationTest, OnByDefaultAndOnlyAStoredOneCountsAsOn) {
  Vibration vibration;
  EXPECT_TRUE(vibration.Active());
  // One object sees each newly stored value, so Active() must read the setting on each call and
  // not keep a copy from construction.
  for (int stored : {0, 2, -1, 1}) {
    platform::Settings().SetInt("VibrationActive", stored);
    EXPECT_EQ(vibration.Active(), stored == 1) << stored;
  }
}

TEST_F(VibrationTest, SwitchingIsStoredAndSurvivesARestart) {
  {
    // The inner scope destroys this object before the restart, so the next one can learn the state
    // from the settings alone.
    Vibration vibration;
    vibration.SwitchActive();
    EXPECT_FALSE(vibration.Active());
    EXPECT_EQ(platform::Settings().GetInt("VibrationActive", 99), 0);
  }
  world.Restart();
  Vibration next;
  EXPECT_FALSE(next.Active());
  next.SwitchActive();
  EXPECT_EQ(platform::Settings().GetInt("VibrationActive", 99), 1);
  // Repeating the call must leave it off: SetActive sets a state, whereas SwitchActive flips it.
  next.SetActive(false);
  next.SetActive(false);
  EXPECT_FALSE(next.Active());
}

TEST_F(VibrationTest, ImpactsOfEachStrengthWithoutFallingBackToVibrating) {
  Vibration vibration;
  platform::LogCapture log;
  PlayAll(vibration);
  EXPECT_EQ(Impacts(platform::HapticImpact::Light), 1);
  EXPECT_EQ(Impacts(platform::HapticImpact::Medium), 2);
  EXPECT_EQ(Impacts(platform::HapticImpact::Heavy), 1);
  EXPECT_EQ(platform::Haptics::Shared().VibrationCount(), 0);
  // Four requests give four log lines, one for each call in PlayAll.
  ASSERT_EQ(log.Lines().size(), 4u);
  for (auto& line : log.Lines()) EXPECT_EQ(line.find("fall back"), std::string::npos) << line;
}

TEST_F(VibrationTest, SwitchedOffItAsksForNothing) {
  platform::Settings().SetInt("VibrationActive", 0);
  Vibration vibration;
  PlayAll(vibration);
  EXPECT_EQ(platform::Haptics::Shared().ImpactCount(), 0);
  // The same object starts asking again once it is switched on, without being rebuilt.
  vibration.SetActive(true);
  vibration.TryPlayLightVibration();
  EXPECT_EQ(platform::Haptics::Shared().ImpactCount(), 1);
}

TEST_F(VibrationTest, InstanceIsTheLastConstructed) {
  // Holds as long as no Vibration from an earlier test is still alive.
  EXPECT_EQ(Vibration::Instance(), nullptr);
  auto first = std::make_unique<Vibration>();
  EXPECT_EQ(Vibration::Instance(), first.get());
  {
    Vibration second;
    EXPECT_EQ(Vibration::Instance(), &second);
  }
  // Destroying the current instance clears the pointer; it does not go back to the first object,
  // although that one is still alive.
  EXPECT_EQ(Vibration::Instance(), nullptr);
  first.reset();
  EXPECT_EQ(Vibration::Instance(), nullptr);
}

TEST(VibrationInScene, EveryLoadOfTheMainSceneCreatesTheVibrationThatHitsReach) {
  fortfire::testing::World world("temp");
  fortfire::testing::WriteShellAssets(world, 2, 1);
  auto& e = world.engine();
  e.SetSceneList({"scenes/Startup", "scenes/Main"});
  e.LoadProjectContext("ProjectContext");
  // Index 1 is scenes/Main in the list set above.
  e.LoadSceneNow(1);
  Vibration* vibration = Vibration::Instance();
  ASSERT_NE(vibration, nullptr);
  EXPECT_EQ(e.ActiveScene().container()->TryResolve<Vibration>(), vibration);
  e.LoadSceneNow(1);
  // The old and new pointers are not compared, since a new object may get the old one's address;
  // what counts is that the container and Instance() agree again.
  EXPECT_NE(Vibration::Instance(), nullptr);
  EXPECT_EQ(e.ActiveScene().container()->TryResolve<Vibration>(), Vibration::Instance());
}
