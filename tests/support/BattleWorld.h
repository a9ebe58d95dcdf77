#pragma once
#include <string>
#include <vector>

#include "support/World.h"

namespace fortfire {
class BattleFlowController;
class Fortress;
class GameStateController;
class ProjectilesSwitch;
class UnitShop;
}  // namespace fortfire

namespace fortfire::testing {

// The real main scene over a copy of the project's assets in a temporary folder, so that a
// test may rewrite the first level or seed the settings before the scene loads.
class BattleWorld {
 public:
  BattleWorld();

  World& world() { return _world; }
  platform::Engine& engine() { return _world.engine(); }
  // Replaces levels/Level01 (the level a new player plays).
  void WriteLevel(const std::string& json) { _world.WriteAsset("levels/Level01.json", json); }
  // The player's saved unit on place `id` of the base (its kind's name).
  void SavePlayerUnit(int id, const std::string& kind);
  void Load();
  void Step(double seconds) { _world.Step(seconds); }
  // Steps a frame at a time until `done` holds, for at most `limit` seconds; true if it held.
  template <class F> bool StepUntil(F done, double limit) {
    for (double t = 0; t < limit; t += 1.0 / 60.0) {
      if (done()) return true;
      _world.Step(1.0 / 60.0);
    }
    return done();
  }

  platform::GameObject& Find(const std::string& path);
  template <class T> T& Get(const std::string& path);
  BattleFlowController& Flow();
  GameStateController& GameState();
  ProjectilesSwitch& Switch();
  UnitShop& Shop();
  Fortress& Player();
  Fortress& Enemy();
  std::vector<std::string> AnalyticsLines();
  // Kills every unit of `fortress` at once.
  static void KillAll(Fortress& fortress);

 private:
  World _world{"temp"};
};

}  // namespace fortfire::testing

#include "platform/core/GameObject.h"

template <class T> T& fortfire::testing::BattleWorld::Get(const std::string& path) {
  T* c = Find(path).GetComponent<T>();
  if (!c) throw std::logic_error("no component on " + path);
  return *c;
}
