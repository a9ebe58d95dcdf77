#include <gtest/gtest.h>

#include "app/EventSystemSingleton.h"
#include "platform/app/Engine.h"
#include "platform/routine/Time.h"
#include "platform/services/PlatformServices.h"
#include "support/ShellScene.h"

using namespace fortfire;

namespace {

// Seconds of game time from loading the start-up scene until the main scene is loaded.
double TimeToMainScene(fortfire::testing::World& world) {
  auto& e = world.engine();
  e.SetSceneList({"scenes/Startup", "scenes/Main"});
  e.LoadProjectContext("ProjectContext");
  e.LoadSceneNow(0);
  while (e.ActiveScene().buildIndex() == 0 && platform::Time::time() < 60) e.StepFrames(1);
  return platform::Time::time();
}

TEST(Startup, WaitsForTheAdServiceThenTurnsTheBannerOnAndLoadsTheMainScene) {
  struct Case { double adReadyAfter, earliest; };
    // The service gets ready on its own clock; start-up waits for it from 1 s on.
  for (auto c : {Case{0.0, 4.5}, Case{3.0, 6.5}, Case{0.5, 4.5}}) {
    fortfire::testing::World world("temp");
    fortfire::testing::WriteShellAssets(world, 3, 1);
    world.WriteAsset("config/ads.json", "{\"readyAfterSeconds\": " + std::to_string(c.adReadyAfter) + "}");
    const double t = TimeToMainScene(world);
    EXPECT_GE(t, c.earliest) << "ads ready after " << c.adReadyAfter;
    EXPECT_LT(t, c.earliest + 0.1) << "ads ready after " << c.adReadyAfter;
    EXPECT_TRUE(platform::Ads().IsBannerShown());
    EXPECT_EQ(platform::Ads().CurrentBannerPosition(), platform::BannerPosition::BottomCenter);
    EXPECT_EQ(world.engine().ActiveScene().buildIndex(), 1);
  }
}

TEST(Startup, AnAdServiceThatNeverGetsReadyDoesNotBlockTheGame) {
  fortfire::testing::World world("temp");
  fortfire::testing::WriteShellAssets(world, 3, 1);
  world.WriteAsset("config/ads.json", R"({"readyAfterSeconds": 1000})");
  platform::LogCapture log;
  const double t = TimeToMainScene(world);
  EXPECT_LT(t, 1 + 15 + 2.5 + 1 + 0.2);
  EXPECT_EQ(world.engine().ActiveScene().buildIndex(), 1);
  EXPECT_TRUE(log.Contains("the ad service is not ready"));
}

TEST(Startup, OneEventSystemSurvivesEverySceneLoad) {
  fortfire::testing::World world("temp");
  fortfire::testing::WriteShellAssets(world, 3, 1);
  auto& e = world.engine();
  e.SetSceneList({"scenes/Startup", "scenes/Main"});
  e.LoadProjectContext("ProjectContext");
  e.LoadSceneNow(0);
  auto* first = EventSystemSingleton::Instance();
  ASSERT_NE(first, nullptr);
  e.LoadSceneNow(0);  // the start-up scene a second time: the newcomer removes itself
  world.Step(0.1);
  EXPECT_EQ(EventSystemSingleton::Instance(), first);
  EXPECT_EQ(e.PersistentScene().RootObjects().size(), 2u);  // the project context and the keeper
}

}  // namespace
