/*
 * Sets up the game's main scene for a test and gives short access to its main objects. The
 * constructor copies the assets and restarts the engine; a test may then change the level or seed
 * settings, and must call Load before using the accessors, which look things up in the active
 * scene on each call.
 */
#include "support/BattleWorld.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "battle/ProjectilesSwitch.h"
#include "battle/BattleFlowController.h"
#include "damage/Live.h"
#include "fortress/Fortress.h"
#include "fortress/SavingUnitPlace.h"
#include "fortress/Unit.h"
#include "economy/UnitShop.h"
#include "game/GameStateController.h"
#include "platform/core/Scene.h"
#include "platform/services/PlatformServices.h"

namespace fortfire::testing {

BattleWorld::BattleWorld() {
  namespace fs = std::filesystem;
  // Files already in the folder are replaced, so the project's versions win.
  fs::copy(World::ProjectAssets(), _world.assetsDir(),
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  _world.Restart();  // the physics layers are read when the engine starts
}

void BattleWorld::SavePlayerUnit(int id, const std::string& kind) {
  // The key is the shared prefix followed by the place number, and it has to be stored before Load
  // for the scene to pick it up.
  platform::Settings().SetString(std::string(SavingUnitPlace::SAVED_UNIT_KEY) + std::to_string(id), kind);
}

void BattleWorld::Load() {
  auto& e = engine();
  e.SetSceneList({"scenes/Startup", "scenes/Main"});
  e.LoadProjectContext("ProjectContext");
  // Lessons are marked as done before the main scene opens, so it starts with that already stored.
  World::StoreLessonsDone();
  e.LoadSceneNow(1);
  _world.Step(0.05);
}

platform::GameObject& BattleWorld::Find(const std::string& path) {
  auto* object = engine().ActiveScene().Find(path);
  if (!object) throw std::logic_error("no object " + path);
  return *object;
}

BattleFlowController& BattleWorld::Flow() { return Get<BattleFlowController>("Game/Battle"); }
GameStateController& BattleWorld::GameState() { return Get<GameStateController>("Game/GameState"); }
ProjectilesSwitch& BattleWorld::Switch() { return Get<ProjectilesSwitch>("Game/Battle"); }
UnitShop& BattleWorld::Shop() { return Get<UnitShop>("Game/Battle"); }
// Both paths are tied to Level01; with another level loaded, Find throws.
Fortress& BattleWorld::Player() { return Get<Fortress>("LevelsParent/Level01/Player"); }
Fortress& BattleWorld::Enemy() { return Get<Fortress>("LevelsParent/Level01/Enemy"); }

std::vector<std::string> BattleWorld::AnalyticsLines() {
  // Flushed first so that events still held in memory reach the file. The result is the whole
  // file, not just what is new since the last call, and is empty if the file cannot be opened.
  platform::PlatformServices::Get().Analytics().Flush();
  std::ifstream in(_world.dataDir() / "analytics.jsonl");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

void BattleWorld::KillAll(Fortress& fortress) {
  // Units without a Live component are skipped.
  for (auto* unit : fortress.Units())
    if (auto* live = unit->Live()) live->SetHealth(0);
}

}  // namespace fortfire::testing
