#include "support/ScriptedGame.h"

#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/window/Screen.h"
#include "support/World.h"

namespace fortfire::testing {

ScriptedGame::ScriptedGame(const std::string& tag, Options options,
                           const std::function<void(const std::filesystem::path&)>& prepare) {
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
  EXPECT_EQ(result["ok"], true) << driver().ErrorLine();
  return result;
}

nlohmann::json ScriptedGame::Property(const std::string& path, const std::string& type, const std::string& name) {
  return DumpEntry(path, type, "properties", name);
}

nlohmann::json ScriptedGame::Field(const std::string& path, const std::string& type, const std::string& name) {
  return DumpEntry(path, type, "fields", name);
}

nlohmann::json ScriptedGame::DumpEntry(const std::string& path, const std::string& type, const char* section,
                                       const std::string& name) {
  const nlohmann::json dump = Run("dump " + path);
  for (const nlohmann::json& c : dump["object"]["components"])
    if (c["type"] == type) return c.contains(section) ? c[section].value(name, nlohmann::json()) : nullptr;
  return nullptr;
}

}  // namespace fortfire::testing
