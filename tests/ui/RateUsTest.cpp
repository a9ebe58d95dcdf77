/*
 * Drives the rate-us question through whole game rounds, then checks the store page it opens and
 * the errors for a bad store configuration. The round tests reload the scene and step time,
 * reading both the panel and the stored WATCHED_KEY, which tells whether the question still has to
 * be asked.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "economy/EconomyWorld.h"
#include "platform/services/WebOpener.h"
#include "ui/RateUsController.h"
#include "ui/RateUsUI.h"
#include "ui/StorePage.h"
#include "platform/data/DataError.h"

using namespace fortfire;
using fortfire::testing::EconomyWorld;

namespace {

TEST(RateUs, AsksOnceInTheFirstCalmMenuAfterTheFirstLevelWasWon) {
  EconomyWorld economy;
  // Looks the panel up on each use, so that no reference is carried across a Load.
  auto ui = [&]() -> RateUsUI& { return economy.Get<RateUsUI>("Canvas/RateUs"); };
  economy.Lose();
  economy.world.Step(4);
  EXPECT_FALSE(ui().IsShowing()) << "a defeat is no moment to ask";

  economy.Load();  // the first level again, after the restart
  economy.Win();
  economy.world.Step(6);
  EXPECT_FALSE(ui().IsShowing()) << "the win's result screens are never covered";
  EXPECT_EQ(economy.Settings().GetInt(RateUsController::WATCHED_KEY, 0), 0);

  // The next level's menu.
  economy.Settings().SetInt(LevelsManager::PLAYING_LEVEL_KEY, 2);
  economy.Load();
  // The two steps bracket the delay: still hidden at 2.9 s, showing at 3.1 s.
  economy.world.Step(2.9);
  EXPECT_FALSE(ui().IsShowing());
  economy.world.Step(0.2);
  EXPECT_TRUE(ui().IsShowing());
  EXPECT_EQ(economy.Settings().GetInt(RateUsController::WATCHED_KEY, 0), 1);

  economy.Load();
  economy.world.Step(4);
  EXPECT_FALSE(ui().IsShowing()) << "asked once";
}

TEST(RateUs, ABattleStartedFromTheMenuPutsTheQuestionOff) {
  EconomyWorld economy;
  economy.Settings().SetInt(LevelsManager::PLAYING_LEVEL_KEY, 2);
  economy.Load();
  economy.world.Step(2);
  // The battle starts 2 s into the menu, before the question is due; the next 4 s run well past
  // that moment.
  economy.State().TryStartGame();
  economy.world.Step(4);
  EXPECT_FALSE(economy.Get<RateUsUI>("Canvas/RateUs").IsShowing());
  economy.State().TryWin();
  economy.world.Step(6);
  EXPECT_FALSE(economy.Get<RateUsUI>("Canvas/RateUs").IsShowing()) << "nor over that battle's result";
  EXPECT_EQ(economy.Settings().GetInt(RateUsController::WATCHED_KEY, 0), 0) << "still owed";
}

TEST(RateUs, AgreeOpensTheConfiguredStorePageWithoutAShell) {
  EconomyWorld economy;
  std::vector<std::string> started;
  platform::WebOpener::Shared().SetLauncher([&](const std::vector<std::string>& arguments) {
    started = arguments;
    return true;
  });
  auto& ui = economy.Get<RateUsUI>("Canvas/RateUs");
  ui.Show(false);
  ui.OnAgree();
  platform::WebOpener::Shared().SetLauncher({});
  EXPECT_EQ(started, (std::vector<std::string>{"xdg-open", "https://store.example/fortfire"}));
  EXPECT_FALSE(ui.IsShowing());
}

TEST(StorePage, ABadAddressNamesTheFileAndTheField) {
  auto dir = fortfire::testing::World::MakeTempDir("store");
  std::filesystem::create_directories(dir / "config");
  // In turn: a string with an unaccepted scheme, a value that is not a string, and text that is
  // not JSON.
  for (const char* text : {R"({"storePageUrl": "file:///etc/passwd"})", R"({"storePageUrl": 5})", "{oops"}) {
    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // reads it.
    std::ofstream(dir / "config/store.json") << text;
    try {
      StorePage::Load(dir.string());
      ADD_FAILURE() << text << " was accepted";
    } catch (const platform::DataError& e) {
      EXPECT_NE(std::string(e.what()).find("config/store.json"), std::string::npos) << e.what();
    }
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
