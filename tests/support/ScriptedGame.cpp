/*
 * Starts a headless game in a temporary data folder and plays it by sending text commands to a
 * script driver. State is read back through the driver's dump command, and the turn methods poll
 * it between short waits until a condition holds or a limit runs out.
 */
#include "support/ScriptedGame.h"

#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/window/Screen.h"
#include "support/World.h"

namespace fortfire::testing {

ScriptedGame::ScriptedGame(const std::string& tag, Options options,
                           const std::function<void(const std::filesystem::path&)>& prepare) {
  // Screen and Input state is static and would carry over from an earlier game in the same
  // process. `prepare` has to run before the Game is built for its files to be there at the start.
  platform::Screen::Reset();
  platform::Input::Reset();
  _dataDir = World::MakeTempDir(tag);
  if (prepare) prepare(_dataDir);
  platform::EngineOptions engine;
  engine.headless = true;
  engine.assetsDir = World::ProjectAssets().string();
  engine.dataDir = _dataDir.string();
  engine.seed = options.seed;
  engine.designerTools = options.designerTools;
  _game = std::make_unique<fortfire::Game>(engine);
  if (options.lessonsDone) World::StoreLessonsDone();
}

ScriptedGame::~ScriptedGame() {
  // The driver was made from the game's engine, so it goes first, and the folder goes only after
  // the game. The error_code overload keeps a failed removal from throwing out of the destructor.
  _driver.reset();
  _game.reset();
  platform::Input::Reset();
  std::error_code ec;
  std::filesystem::remove_all(_dataDir, ec);
}

platform::ScriptDriver& ScriptedGame::driver() {
  if (!_driver) _driver = std::make_unique<platform::ScriptDriver>(_game->engine());
  return *_driver;
}

nlohmann::json ScriptedGame::Run(const std::string& line) {
  nlohmann::json result = driver().Run(line);
  // EXPECT lets the test continue after a failure. A reply without "ok" fails too, as null is not
  // equal to true.
  EXPECT_EQ(result["ok"], true) << driver().ErrorLine();
  return result;
}

nlohmann::json ScriptedGame::Property(const std::string& path, const std::string& type, const std::string& name) {
  return DumpEntry(path, type, "properties", name);
}

nlohmann::json ScriptedGame::Field(const std::string& path, const std::string& type, const std::string& name) {
  return DumpEntry(path, type, "fields", name);
}

// A missing component or property reads as null, which counts as not ended.
bool ScriptedGame::GameEnded() { return Property("Game/GameState", "GameStateController", "IsEnded") == true; }

bool ScriptedGame::WaitForTurn(const std::string& player) {
  static constexpr double kLook = 0.5, kLongest = 60.0;  // a turn of each side takes about 12 s
  // The end of the game is checked before the turn, so it wins when both hold. The limit allows
  // 120 waits of 0.5 s.
  for (double waited = 0;; waited += kLook) {
    if (GameEnded()) return false;
    if (Property(player, "PlayerFortressController", "IsCanAttack") == true) return true;
    if (waited >= kLongest) {
      ADD_FAILURE() << "the turn of " << player << " did not come within " << kLongest << " s";
      return false;
    }
    Run("wait " + std::to_string(kLook));
  }
}

bool ScriptedGame::PlayTurn(const std::string& player, int dx, int dy) {
  if (!WaitForTurn(player)) return false;
  static constexpr int kX = 270, kY = 480;  // the middle of the 540x960 screen headless games lay out for
  Run("press " + std::to_string(kX) + " " + std::to_string(kY));
  Run("move " + std::to_string(kX + dx) + " " + std::to_string(kY + dy));
  Run("wait 0.1");
  Run("release");
  static constexpr double kLook = 0.25, kLongest = 10.0;  // a volley comes down in about 4 s
  // A null property is not equal to false, so a missing component keeps this waiting up to the
  // limit. Even then the result is true, because the pull was made.
  for (double waited = 0; Property(player, "PlayerFortressController", "IsAttacks") != false && !GameEnded();
       waited += kLook) {
    if (waited >= kLongest) {
      ADD_FAILURE() << "the volley of " << player << " was still in the air after " << kLongest << " s";
      break;
    }
    Run("wait " + std::to_string(kLook));
  }
  return true;
}

nlohmann::json ScriptedGame::DumpEntry(const std::string& path, const std::string& type, const char* section,
                                       const std::string& name) {
  const nlohmann::json dump = Run("dump " + path);
  // The first component of the type decides, even when it lacks the entry.
  for (const nlohmann::json& c : dump["object"]["components"])
    if (c["type"] == type) return c.contains(section) ? c[section].value(name, nlohmann::json()) : nullptr;
  return nullptr;
}

}  // namespace fortfire::testing
