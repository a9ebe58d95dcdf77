#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "platform/automation/ScriptDriver.h"

namespace fortfire::testing {

// The real game on the project's assets, headless, in a fresh data folder that goes with it,
// played through a script driver as `fortfire --headless --script` plays it.
class ScriptedGame {
 public:
  struct Options {
    uint64_t seed = 1;
    bool designerTools = false;  // the debug controls (forced win, free coins)
    bool lessonsDone = true;     // false: a new player, who gets the first-time lessons
  };
  // `prepare` may write into the fresh folder (stored settings) before the game starts.
  ScriptedGame(const std::string& tag, Options options,
               const std::function<void(const std::filesystem::path&)>& prepare = {});
  ~ScriptedGame();
  ScriptedGame(const ScriptedGame&) = delete;
  ScriptedGame& operator=(const ScriptedGame&) = delete;

  fortfire::Game& game() { return *_game; }
  const std::filesystem::path& dataDir() const { return _dataDir; }
  // Made on first use, so a test may drive the game with a driver of its own instead.
  platform::ScriptDriver& driver();

  // Runs one command; a failed command fails the test (and is returned).
  nlohmann::json Run(const std::string& line);
  // A component's property or field as `dump` shows it; null when the component has none.
  nlohmann::json Property(const std::string& path, const std::string& type, const std::string& name);
  nlohmann::json Field(const std::string& path, const std::string& type, const std::string& name);

  // Waits for the turn of the player's fortress at `player` ("LevelsParent/Level01/Player").
  // False when the game ends first; a turn that does not come within a minute fails the test.
  bool WaitForTurn(const std::string& player);
  // One turn as a person plays it: waits for it (as above), presses in the middle of the screen,
  // pulls by (dx, dy) pixels (x right, y up) and lets go, then waits for the volley to come down.
  // False, having pulled nothing, when the game ends before the turn comes.
  bool PlayTurn(const std::string& player, int dx, int dy);

 private:
  bool GameEnded();
  nlohmann::json DumpEntry(const std::string& path, const std::string& type, const char* section,
                           const std::string& name);

  std::filesystem::path _dataDir;
  std::unique_ptr<fortfire::Game> _game;
  std::unique_ptr<platform::ScriptDriver> _driver;
};

}  // namespace fortfire::testing
