#pragma once
#include <string>
#include <vector>

#include "support/CombatWorld.h"

namespace fortfire {
class Fortress;
class FortressableUnit;
class Projectile;
class UnitData;
class UnitPlace;
}  // namespace fortfire

namespace fortfire::testing {

// A combat world with test unit kinds and a scene of two fortresses facing each other:
//   kinds (template units/Tank: one gun, a team-coloured body): Tank merges into BigTank; Top
//   has no recipe; TwoShot (2 shots) merges into Broken, whose template holds no unit;
//   FourShot (4 shots). All others fire 1 shot.
//   "Player" at the origin facing +z: saving places Player/P1..P3 (ids "1".."3") and the
//   inactive expansion place Player/E1 (id "E1"). "Enemy" at z 30 facing -z: setting places
//   Enemy/S1..S3, empty unless the test names their kinds.
// Each fortress's `extra` is spliced into its Fortress component (JSON fields, with a leading
// comma); `enemyKinds` gives S1..S3 their kinds ("" leaves a place empty). The scene template
// `moreObjects` are further root objects and `enemyChildren` further children of the enemy
// (each a JSON list body with a leading comma). The scene template
// is cached by path, so a second Load in one world must use the same arguments.
class FortressWorld {
 public:
  FortressWorld();

  void Load(const std::string& playerExtra = "", std::vector<std::string> enemyKinds = {},
            const std::string& enemyExtra = "", const std::string& moreObjects = "",
            const std::string& enemyChildren = "");
  CombatWorld& combat() { return _combat; }
  platform::Engine& engine() { return _combat.engine(); }
  void Step(double seconds) { _combat.Step(seconds); }

  Fortress& Player();
  Fortress& Enemy();
  UnitPlace& Place(const std::string& path);
  FortressableUnit* UnitOn(const std::string& placePath);
  const UnitData* Kind(const std::string& name);
  // Every projectile of `kindPath` now in flight, in either scene.
  std::vector<Projectile*> Flying(const std::string& kindPath);

 private:
  CombatWorld _combat;
};

}  // namespace fortfire::testing
