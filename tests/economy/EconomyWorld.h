#pragma once
#include <string>

#include "game/GameStateController.h"
#include "game/LevelsManager.h"
#include "platform/app/Engine.h"
#include "platform/core/Scene.h"
#include "platform/services/PlatformServices.h"
#include "support/ShellScene.h"

namespace fortfire::testing {

// The shell main scene with the economy, loaded as the game loads it, plus the moves a player
// makes around a battle.
class EconomyWorld {
 public:
  // `levels` ordinary levels (even ones offer a bonus level), `bonus` bonus levels.
  explicit EconomyWorld(int levels = 4, int bonus = 2, int bossEvery = 0) {
    WriteShellAssets(world, levels, bonus, bossEvery);
    world.engine().SetSceneList({"scenes/Startup", "scenes/Main"});
    world.engine().LoadProjectContext("ProjectContext");
    Load();
  }
  void Load() {
    world.engine().LoadSceneNow(1);
    world.Step(0.05);
  }
  template <class T> T& Get(const std::string& path) {
    platform::GameObject* object = world.engine().ActiveScene().Find(path);
    if (!object) throw std::runtime_error("no object at " + path);
    T* component = object->GetComponent<T>();
    if (!component) throw std::runtime_error("no such component at " + path);
    return *component;
  }
  GameStateController& State() { return Get<GameStateController>("Game/GameState"); }
  LevelsManager& Levels() { return Get<LevelsManager>("Game/Levels"); }
  platform::SettingsStore& Settings() { return platform::Settings(); }
  void Win() {
    State().TryStartGame();
    State().TryWin();
  }
  void Lose() {
    State().TryStartGame();
    State().TryLose();
  }
  // Steps until the main scene was loaded again, or fails after `seconds`.
  bool StepUntilReload(double seconds = 10) {
    const int loads = world.engine().LoadCount();
    for (double t = 0; t < seconds; t += 0.1) {
      world.Step(0.1);
      if (world.engine().LoadCount() != loads) {
        world.Step(0.05);
        return true;
      }
    }
    return false;
  }
  int Loads() { return world.engine().LoadCount(); }

  World world{"temp"};
};

}  // namespace fortfire::testing
