#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "platform/app/Engine.h"
#include "platform/log/Log.h"

namespace fortfire::testing {

// A headless engine in a fresh temporary data folder. Templates and assets come from the
// project's assets/ unless a test gives its own folder (see WriteAsset).
class World {
 public:
  explicit World(std::string assetsDir = "");
  ~World();

  platform::Engine& engine() { return *_engine; }
  const std::filesystem::path& dataDir() const { return _dataDir; }
  const std::filesystem::path& assetsDir() const { return _assetsDir; }
  // Writes a file under the assets folder of this world (tests with their own data only).
  void WriteAsset(const std::string& relativePath, const std::string& text);
  void Step(double seconds) { _engine->Step(seconds); }
  // Ends the engine and starts a new one on the same folders, like quitting and relaunching.
  void Restart();
  // A square floor `side` metres across with its top at y = 0, on the project's ground layer:
  // something for bodies to land on in scenes whose ground is only drawn.
  platform::GameObject& AddFloor(float side);

  // Stores the first-time lessons as done, where not stored yet: the lessons hold every button
  // but one and the first attack, so fixtures that play the real menus and battles start as a
  // player past them.
  static void StoreLessonsDone();

  static std::filesystem::path ProjectAssets();
  static std::filesystem::path MakeTempDir(const std::string& tag);

 private:
  std::filesystem::path _dataDir;
  std::filesystem::path _assetsDir;
  bool _ownsAssets = false;
  void StartEngine();
  std::unique_ptr<platform::Engine> _engine;
};

}  // namespace fortfire::testing
