// The real game played by a script, as `fortfire --headless --script` plays it.
#include <gtest/gtest.h>

#include "app/Game.h"
#include "platform/automation/ScriptDriver.h"
#include "platform/input/Input.h"
#include "platform/window/Screen.h"
#include "support/ScriptedGame.h"

using Json = nlohmann::json;

namespace {

class AutomationGameTest : public ::testing::Test {
 protected:

  // Runs script lines, failing the test at the first command that fails.
  void Play(platform::ScriptDriver& driver, const std::string& script) {
    driver.Feed(script);
    while (driver.Step()) {
      const Json& result = driver.LastResult();
      ASSERT_EQ(result["ok"], true) << driver.ErrorLine();
    }
    ASSERT_FALSE(driver.Failed()) << driver.ErrorLine();
  }
  static const Json* Component(const Json& dump, const std::string& type) {
    for (const Json& c : dump["object"]["components"])
      if (c["type"] == type) return &c;
    return nullptr;
  }

  fortfire::testing::ScriptedGame play{"automation-game", {.seed = 1}};
};

TEST_F(AutomationGameTest, StartsIntoTheMenuPlaysAndRestartsThroughTheButtons) {
  platform::Engine& engine = play.game().engine();
  platform::ScriptDriver driver(engine);

  // Start-up hands over to the main scene and its menu; a new player buys a unit (for an ad)
  // before there is anything to start a battle with.
  Play(driver, R"(
    ads rewarded complete
    wait-until Canvas/BuyUnitButton GameObject activeInHierarchy true 20
    wait-until Game/GameState GameStateController IsPlaying false 0
    tap Canvas/BuyUnitButton/Content
    wait-until Canvas/StartButton/Content GameObject activeInHierarchy true 10
    tap Canvas/StartButton
    wait-until Game/GameState GameStateController IsPlaying true 3
  )");
  ASSERT_EQ(engine.ActiveScene().name(), "scenes/Main");

  Json state = driver.Run("dump Game/GameState");
  ASSERT_EQ(state["ok"], true) << driver.ErrorLine();
  const Json* controller = Component(state, "GameStateController");
  ASSERT_NE(controller, nullptr) << state.dump();
  EXPECT_EQ((*controller)["properties"]["IsPlaying"], true);
  EXPECT_EQ((*controller)["properties"]["IsEnded"], false);
  Json levels = driver.Run("dump LevelsParent");
  ASSERT_EQ(levels["ok"], true) << driver.ErrorLine();
  ASSERT_EQ(levels["object"]["children"].size(), 1u) << levels.dump();
  const std::string level = levels["object"]["children"][0];

  // The restart asks for an interstitial first; with none to show the level reloads at once.
  const int loadsBefore = engine.LoadCount();
  Play(driver, R"(
    ads interstitial unavailable
    wait-until Canvas/RestartButton GameObject activeInHierarchy true 3
    tap Canvas/RestartButton
    wait-until Game/GameState GameStateController IsPlaying false 5
    wait-until Canvas/StartButton GameObject activeInHierarchy true 5
  )");
  EXPECT_EQ(engine.LoadCount(), loadsBefore + 1);
  Json reloaded = driver.Run("dump LevelsParent/" + level);
  ASSERT_EQ(reloaded["ok"], true) << driver.ErrorLine();
  EXPECT_EQ(reloaded["object"]["activeInHierarchy"], true);
  EXPECT_EQ(driver.ExitStatus(), 0);
}

TEST_F(AutomationGameTest, AMalformedScriptStopsAtItsLine) {
  platform::ScriptDriver driver(play.game().engine(), {.scriptName = "menu.txt"});
  driver.Feed(
      "# into the menu\nwait-until Canvas/StartButton GameObject activeInHierarchy true 20\ntap "
      "Canvas/StartButon\ndump Game");
  EXPECT_EQ(driver.RunAll(), 1);
  EXPECT_EQ(driver.ErrorLine(),
            "menu.txt:3: no object at path \"Canvas/StartButon\" in scene \"scenes/Main\" or among the objects kept "
            "across loads");
  EXPECT_EQ(driver.ResultCount(), 2);
}

}  // namespace
