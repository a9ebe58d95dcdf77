/*
 * Plays the main scene's game state from the menu to a win or a loss and checks what listeners,
 * screen and analytics see of it. The fixture turns controller events into words in one string, so
 * a single comparison covers which events came, in what order and how often. Analytics are checked
 * by reading back the file the service writes. A second start, or a win requested after a loss,
 * must leave no trace in either record.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/GameStateController.h"
#include "game/LevelsManager.h"
#include "ui/StartGameButton.h"
#include "platform/app/Engine.h"
#include "platform/services/PlatformServices.h"
#include "support/ShellScene.h"

using namespace fortfire;

namespace {

class GameState : public ::testing::Test {
 protected:
  void SetUp() override {
    fortfire::testing::WriteShellAssets(world, 3, 1);
    auto& e = world.engine();
    e.SetSceneList({"scenes/Startup", "scenes/Main"});
    e.LoadProjectContext("ProjectContext");
    e.LoadSceneNow(1);
    controller = e.ActiveScene().Find("Game/GameState")->GetComponent<GameStateController>();
    // Subscribing before the world steps puts the menu event in the log, where the tests expect it
    // as the first word.
    controller->OnMenuStateEvent.Subscribe([this] { events += "menu "; });
    // std::to_string logs the bool as 0 or 1, so "started(1)" means IsPlaying was already true
    // while the listeners ran.
    controller->OnGameStartedEvent.Subscribe(
        [this] { events += "started(" + std::to_string(controller->IsPlaying()) + ") "; });
    controller->OnGameEndedEvent.Subscribe(
        [this] { events += "ended(" + std::to_string(controller->IsWined()) + ") "; });
    controller->OnWinEvent.Subscribe([this] { events += "win "; });
    controller->OnLoseEvent.Subscribe([this] { events += "lose "; });
    world.Step(0.05);
  }
  std::vector<nlohmann::ordered_json> AnalyticsEvents() {
    // Events still buffered would be missing from the file without this flush.
    platform::PlatformServices::Get().Analytics().Flush();
    std::ifstream in(world.dataDir() / "analytics.jsonl");
    std::vector<nlohmann::ordered_json> out;
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::ordered_json::parse(line));
    return out;
  }
  bool Shows(const char* path) {
    return world.engine().ActiveScene().Find(std::string(path) + "/Content")->activeInHierarchy();
  }

  fortfire::testing::World world{"temp"};
  GameStateController* controller = nullptr;
  std::string events;
};

TEST_F(GameState, StartingTwiceStartsOneBattleAndReportsOneLevelStart) {
  EXPECT_EQ(events, "menu ");
  EXPECT_FALSE(Shows("Canvas/RestartButton"));
  EXPECT_TRUE(Shows("Canvas/StartButton"));
  controller->TryStartGame();
  controller->TryStartGame();
  EXPECT_EQ(events, "menu started(1) ");
  EXPECT_TRUE(controller->IsPlaying());
  EXPECT_TRUE(Shows("Canvas/RestartButton"));
  EXPECT_FALSE(Shows("Canvas/StartButton"));
  auto sent = AnalyticsEvents();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["event"], "level_start");
  std::vector<std::string> keys;
  for (auto& [k, v] : sent[0]["params"].items()) keys.push_back(k);
  // Comparing vectors checks the order of the parameters too; ordered_json keeps them as they
  // stand in the file.
  EXPECT_EQ(keys, (std::vector<std::string>{"level_number", "level_name", "level_count", "level_diff", "level_loop",
                                            "level_random", "level_type", "game_mode"}));
  EXPECT_EQ(sent[0]["params"]["level_name"], "Level1");
  EXPECT_EQ(sent[0]["params"]["level_diff"], "medium");
  EXPECT_EQ(sent[0]["params"]["level_type"], "normal");
}

TEST_F(GameState, ALossFollowedByAWinRequestStaysALoss) {
  controller->TryStartGame();
  // The 3.4 seconds played are reported below as the whole number 3.
  world.Step(3.4);
  controller->TryLose();
  controller->TryWin();
  controller->TryLose();
  EXPECT_EQ(events, "menu started(1) ended(0) lose ");
  EXPECT_FALSE(controller->IsWined());
  EXPECT_FALSE(controller->IsPlaying());
  EXPECT_FALSE(Shows("Canvas/RestartButton"));
  EXPECT_FALSE(Shows("Canvas/LevelText"));
  auto sent = AnalyticsEvents();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1]["event"], "level_finish");
  EXPECT_EQ(sent[1]["params"]["result"], "Lose");
  EXPECT_EQ(sent[1]["params"]["time"], 3);
  EXPECT_EQ(sent[1]["params"]["continue"], 0);
  EXPECT_EQ(sent[1]["params"]["progress"], 0);
}

TEST_F(GameState, AWinIsKnownToGameEndedListenersAndCannotBeRestarted) {
  controller->TryStartGame();
  controller->TryWin();
  // The 1 in "ended(1)" shows the result is set before the end is announced, and the win event
  // follows it.
  EXPECT_EQ(events, "menu started(1) ended(1) win ");
  EXPECT_TRUE(controller->IsWined());
  controller->TryStartGame();
  EXPECT_FALSE(controller->IsPlaying()) << "no way back from the end within one load";
  // The last event is still the win, so the refused start sent no level_start after it.
  EXPECT_EQ(AnalyticsEvents().back()["params"]["result"], "Win");
}

}  // namespace
