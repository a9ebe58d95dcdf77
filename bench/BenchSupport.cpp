/*
 * Sets up what the game benchmarks run on. A caller first gets an engine whose data folder is new
 * for each call, loads its scenes, then has citadels placed in the active scene. The seed goes
 * straight into the engine's options, so a benchmark passes a fixed one to repeat a battle.
 */
#include "BenchSupport.h"

#include <random>

#include "fortress/Fortress.h"
#include "fortress/UnitPlace.h"
#include "fortress/UnitsDataBase.h"
#include "platform/core/Scene.h"
#include "platform/data/TemplateLibrary.h"
#include "platform/di/Container.h"

namespace fortfire::bench {

std::filesystem::path FreshDataDir(const std::string& tag) {
  // The random suffix keeps runs with the same tag apart, since create_directories accepts a
  // folder that already exists.
  auto dir = std::filesystem::temp_directory_path() / (tag + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(dir);
  return dir;
}

std::string ProjectAssets() { return (std::filesystem::path(FORTFIRE_SOURCE_DIR) / "assets").string(); }

std::unique_ptr<platform::Engine> HeadlessEngine(const std::string& tag, uint64_t seed) {
  return std::make_unique<platform::Engine>(platform::EngineOptions{
      .headless = true, .assetsDir = ProjectAssets(), .dataDir = FreshDataDir(tag).string(), .seed = seed});
}

Fortress* BuildCitadel(platform::Engine& engine, const platform::Vector3& at, const platform::Quaternion& rotation,
                       const std::array<const char*, 12>& kinds) {
  auto* object = engine.ActiveScene().container()->Instantiate(engine.Templates().Load("fortresses/EnemyCitadel"),
                                                              nullptr, at, rotation);
  auto* fortress = object->GetComponent<Fortress>();
  size_t k = 0;
  // Kinds go to places in list order. A name is used up even when its spawn fails, so later names
  // never shift; a thirteenth place stays empty, and with ten places the last two names go unused.
  for (auto& place : fortress->UnitsPlaces())
    if (k < kinds.size()) (void)fortress->TrySpawnUnit(place.Get(), UnitsDataBase::GetUnitDataByName(kinds[k++]));
  return fortress;
}

}  // namespace fortfire::bench
