// A won level paid through the reward roulette's ad, played by a script on the real game.
#include <gtest/gtest.h>

#include "app/Game.h"
#include "platform/automation/ScriptDriver.h"
#include "platform/input/Input.h"
#include "platform/window/Screen.h"
#include "support/World.h"

using Json = nlohmann::json;

namespace {

class EconomyGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Screen::Reset();
    platform::Input::Reset();
    dataDir = fortfire::testing::World::MakeTempDir("economy-game");
    platform::EngineOptions options;
    options.headless = true;
    options.assetsDir = fortfire::testing::World::ProjectAssets().string();
    options.dataDir = dataDir.string();
    options.seed = 1;
    options.designerTools = true;  // the debug Win button ends the battle
    game = std::make_unique<fortfire::Game>(options);
  }
  void TearDown() override {
    game.reset();
    platform::Input::Reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }
  void Play(platform::ScriptDriver& driver, const std::string& script) {
    driver.Feed(script);
    while (driver.Step()) ASSERT_EQ(driver.LastResult()["ok"], true) << driver.ErrorLine();
    ASSERT_FALSE(driver.Failed()) << driver.ErrorLine();
  }
  Json Property(platform::ScriptDriver& driver, const std::string& path, const std::string& type,
                const std::string& name) {
    Json dump = driver.Run("dump " + path);
    for (const Json& c : dump["object"]["components"])
      if (c["type"] == type) return c["properties"][name];
    return nullptr;
  }

  std::filesystem::path dataDir;
  std::unique_ptr<fortfire::Game> game;
};

TEST_F(EconomyGameTest, AWinPaidThroughTheRouletteAdMovesOnToTheNextLevel) {
  platform::ScriptDriver driver(game->engine());
  const int loads = game->engine().LoadCount();
  Play(driver, R"(
    wait-until Canvas/StartButton GameObject activeInHierarchy true 20
  )");
  // A new player owns the first unit's price before anything is paid.
  const int starting = Property(driver, "Game/Bank", "Bank", "Coins").get<int>();
  EXPECT_EQ(starting, 50);
  Play(driver, R"(
    tap Canvas/Debug/Win
    wait-until Canvas/Roulette/Content GameObject activeInHierarchy true 5
    wait 0.2
    ads rewarded complete
    ads interstitial unavailable
    tap Canvas/Roulette/Content/Card/GetReward/Face
    wait-until Canvas/Roulette/Content GameObject activeInHierarchy false 2
    wait-until Canvas/StartButton/Content GameObject activeInHierarchy true 40
    wait 0.1
  )");
  EXPECT_EQ(game->engine().LoadCount(), loads + 2) << "start-up, the main scene, then one reload";
  EXPECT_EQ(Property(driver, "Game/Levels", "LevelsManager", "PlayingLevel"), 2);
  EXPECT_EQ(Property(driver, "Game/Levels", "LevelsManager", "CurrentLevelNumber"), 2);
  // Level 1 pays 350, times the section the slider stood on: x2, x3 or x5.
  const int coins = Property(driver, "Game/Bank", "Bank", "Coins").get<int>();
  const int paid = coins - starting;
  EXPECT_TRUE(paid == 700 || paid == 1050 || paid == 1750) << paid;
  EXPECT_EQ(Property(driver, "Game/Bank", "Bank", "Soft"), 0) << "an ordinary level pays no soft";
  EXPECT_EQ(Property(driver, "Canvas/Bank/Coins", "BankDisplay", "ShownText"),
            coins > 1000 ? (coins == 1050 ? "1.1k" : "1.8k") : std::to_string(coins));
}

}  // namespace

// Free coins and forced results are designers' tools: a player's game never shows them.
TEST(DesignerTools, DebugControlsShowOnlyInGamesStartedWithCheats) {
  for (bool cheats : {false, true}) {
    SCOPED_TRACE(cheats ? "--cheats" : "a player's game");
    platform::Screen::Reset();
    platform::Input::Reset();
    const auto dataDir = fortfire::testing::World::MakeTempDir("designer-tools");
    {
      platform::EngineOptions options;
      options.headless = true;
      options.assetsDir = fortfire::testing::World::ProjectAssets().string();
      options.dataDir = dataDir.string();
      options.designerTools = cheats;
      fortfire::Game game(options);
      platform::ScriptDriver driver(game.engine());
      driver.Feed("wait-until Canvas/StartButton GameObject activeInHierarchy true 20\n");
      while (driver.Step()) ASSERT_EQ(driver.LastResult()["ok"], true) << driver.ErrorLine();
      const Json debug = driver.Run("dump Canvas/Debug");
      ASSERT_EQ(debug["ok"], true) << debug.dump();
      EXPECT_EQ(debug.value("object", Json::object()).value("active", !cheats), cheats) << debug.dump().substr(0, 300);
    }
    platform::Input::Reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }
}
