/*
 * Runs a headless engine on disposable folders. The constructor picks the folders and StartEngine
 * builds the engine on them; Restart replaces only the engine, so stored data survives, and the
 * destructor ends the engine before it deletes what the world created.
 */
#include "support/World.h"

#include "platform/physics/BoxCollider.h"
#include "platform/services/PlatformServices.h"
#include "platform/storage/SettingsStore.h"
#include "tutorial/TutorialController.h"

#include <atomic>
#include <fstream>
#include <random>

namespace fortfire::testing {

std::filesystem::path World::ProjectAssets() { return std::filesystem::path(FORTFIRE_SOURCE_DIR) / "assets"; }

// The counter separates calls within one process, the random number separates processes running
// side by side. The caller has to delete the folder.
std::filesystem::path World::MakeTempDir(const std::string& tag) {
  static std::atomic<int> counter{0};
  std::random_device rd;
  auto dir = std::filesystem::temp_directory_path() /
             ("fortfire-" + tag + "-" + std::to_string(rd()) + "-" + std::to_string(counter++));
  std::filesystem::create_directories(dir);
  return dir;
}

// "temp" makes an assets folder that the world owns and deletes; an empty string means the
// project's assets, and other values are used as a path and left in place.
World::World(std::string assetsDir) {
  _dataDir = MakeTempDir("data");
  if (assetsDir == "temp") {
    _assetsDir = MakeTempDir("assets");
    _ownsAssets = true;
  } else {
    _assetsDir = assetsDir.empty() ? ProjectAssets() : std::filesystem::path(assetsDir);
  }
  StartEngine();
}

void World::StartEngine() {
  platform::EngineOptions options;
  options.headless = true;
  options.assetsDir = _assetsDir.string();
  options.dataDir = _dataDir.string();
  options.seed = 1;
  _engine = std::make_unique<platform::Engine>(options);
}

void World::StoreLessonsDone() {
  for (const char* key : {TutorialController::BUY_COMPLETE_KEY, TutorialController::MERGE_COMPLETE_KEY,
                          TutorialController::NUKE_COMPLETE_KEY})
    if (!platform::Settings().HasKey(key)) platform::Settings().SetInt(key, TutorialController::TRUE_VALUE);
}

void World::Restart() {
  // The old engine must be gone before the new one is built on the same folders. References
  // obtained from it do not survive this.
  _engine.reset();
  StartEngine();
}

World::~World() {
  _engine.reset();
  // The error_code overloads keep a failed deletion from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(_dataDir, ec);
  if (_ownsAssets) std::filesystem::remove_all(_assetsDir, ec);
}

void World::WriteAsset(const std::string& relativePath, const std::string& text) {
  auto path = _assetsDir / relativePath;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

platform::GameObject& World::AddFloor(float side) {
  constexpr int GROUND_LAYER = 6;  // "Ground" in the project's physics settings
  auto& floor = _engine->CreateObject("Floor");
  floor.SetLayer(GROUND_LAYER);
  // The box is 1 high, so a centre at -0.5 puts its top at 0.
  floor.transform().SetPosition({0, -0.5f, 0});
  floor.AddComponent<platform::BoxCollider>().SetSize({side, 1, side});
  return floor;
}

}  // namespace fortfire::testing
