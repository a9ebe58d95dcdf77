/*
 * Sets up a small battle for tests. The constructor writes unit templates, kinds and merge recipes
 * as assets; Load joins strings into the scene's JSON, loads it and makes the two fortresses each
 * other's target. The fortress and place lookups search by path on each call, so they need a
 * loaded scene. Text from the caller goes into the JSON unescaped and has to be valid where it
 * lands.
 */
#include "support/FortressWorld.h"

#include "ballistics/Projectile.h"
#include "ballistics/ProjectileData.h"
#include "fortress/Fortress.h"
#include "fortress/FortressableUnit.h"
#include "fortress/UnitData.h"
#include "fortress/UnitPlace.h"
#include "platform/core/Scene.h"

namespace fortfire::testing {

namespace {

// A kind has a single volley of `shots` bullets over `duration` seconds. std::to_string writes six
// decimals, so 0.2f becomes 0.200000.
std::string KindJson(const std::string& name, const std::string& kindName, int shots,
                     const std::string& templ = "units/Tank", int level = 1, float duration = 0.2f) {
  return R"({ "_name": ")" + kindName + R"(", "_level": )" + std::to_string(level) + R"(, "_template": ")" + templ +
         R"(", "_maxHealth": 100, "_volleys": [ { "_projectile": "Projectiles/Bullet", "_shootsCount": )" +
         std::to_string(shots) + R"(, "_duration": )" + std::to_string(duration) + " } ] }";
}

}  // namespace

FortressWorld::FortressWorld() {
  World& w = _combat.world();
  // Refs are relative to the template's root, as in Gun/Muzzle0. Both bounds of _shootAngleError
  // are 0, which leaves 0 as the only value in the range.
  w.WriteAsset("units/Tank.json", R"({ "name": "Tank", "layer": "Unit",
    "components": [
      { "type": "BoxCollider", "_size": [1, 1, 1], "_center": [0, 0.5, 0], "_isTrigger": true },
      { "type": "HitBox" },
      { "type": "Live" },
      { "type": "TechnicUnit", "_weapons": [ { "ref": "Gun" } ], "_shootAngleError": { "_minValue": 0, "_maxValue": 0 },
        "_hitLayers": ["Ground"] },
      { "type": "TechnicUnitStatesController" },
      { "type": "TechnicUnitAnimationHandler", "_model": { "ref": "Model" } },
      { "type": "FortressableUnit", "_teamMeshRenderers": [ { "ref": "Model/Body" } ] } ],
    "children": [
      { "name": "Model", "children": [ { "name": "Body", "components": [
          { "type": "MeshRenderer", "_mesh": "Box", "_materials": ["#808080", "#303030"] } ] } ] },
      { "name": "Gun", "position": [0, 1, 0], "components": [ { "type": "Weapon", "_muzzles": [
          { "_shootPoint": { "ref": "Gun/Muzzle0" } } ] } ],
        "children": [ { "name": "Muzzle0", "position": [0, 0, 0.5] } ] } ] })");
  w.WriteAsset("units/Empty.json", R"({ "name": "Empty" })");
  w.WriteAsset("UnitsData/Tank.json", KindJson("Tank", "Tank", 1));
  // Levels climb from Tank at 1 through BigTank at 2 to Top at 3; the other kinds are level 1.
  w.WriteAsset("UnitsData/BigTank.json", KindJson("BigTank", "BigTank", 1, "units/Tank", 2));
  w.WriteAsset("UnitsData/Top.json", KindJson("Top", "Top", 1, "units/Tank", 3));
  w.WriteAsset("UnitsData/TwoShot.json", KindJson("TwoShot", "TwoShot", 2));
  w.WriteAsset("UnitsData/FourShot.json", KindJson("FourShot", "FourShot", 4));
  // Six seconds between its two shots: longer than a shot's flight.
  w.WriteAsset("UnitsData/SlowPair.json", KindJson("SlowPair", "SlowPair", 2, "units/Tank", 1, 12.0f));
  w.WriteAsset("UnitsData/Broken.json", KindJson("Broken", "Broken", 1, "units/Empty"));
  // Only Tank and TwoShot are merge sources here, so BigTank has no recipe even though Top is one
  // level above it.
  w.WriteAsset("MergeRecipes/TankToBigTank.json",
               R"({ "_mergeUnit": "UnitsData/Tank", "_resultUnit": "UnitsData/BigTank" })");
  w.WriteAsset("MergeRecipes/TwoShotToBroken.json",
               R"({ "_mergeUnit": "UnitsData/TwoShot", "_resultUnit": "UnitsData/Broken" })");
}

void FortressWorld::Load(const std::string& playerExtra, std::vector<std::string> enemyKinds,
                         const std::string& enemyExtra, const std::string& moreObjects,
                         const std::string& enemyChildren) {
  // Makes the list exactly three long: {"Tank"} becomes Tank and two empty names, and entries past
  // the third are dropped.
  enemyKinds.resize(3);
  std::string enemyPlaces;
  for (size_t i = 0; i < 3; ++i) {
    // An empty name leaves the _unitData key out altogether.
    const std::string kind = enemyKinds[i].empty() ? "" : R"(, "_unitData": "UnitsData/)" + enemyKinds[i] + "\"";
    // The x positions come out as -2, 0 and 2. The cast to int matters for the first: in unsigned
    // size_t arithmetic 0 * 2 - 2 would wrap to a huge number.
    enemyPlaces += std::string(i ? ", " : "") + R"({ "name": "S)" + std::to_string(i + 1) + R"(", "position": [)" +
                   std::to_string(static_cast<int>(i) * 2 - 2) +
                   R"(, 0, 0], "components": [ { "type": "SettingUnitPlace")" + kind + " } ] }";
  }
  // The enemy root is turned by 180 degrees, so its children's x runs the other way in the world:
  // S1 at local x -2 stands at world x 2, across from P3.
  std::string scene = R"([
    { "name": "Player", "components": [ { "type": "Fortress", "_fraction": "PlayerFortress",
        "_unitsViewMaterial": "#2040ff", "_attackDistanceInterval": { "_minValue": 10, "_maxValue": 50 } )" +
                      playerExtra + R"( } ],
      "children": [
        { "name": "P1", "position": [-2, 0, 0], "components": [ { "type": "SavingUnitPlace", "_id": "1" } ] },
        { "name": "P2", "position": [0, 0, 0], "components": [ { "type": "SavingUnitPlace", "_id": "2" } ] },
        { "name": "P3", "position": [2, 0, 0], "components": [ { "type": "SavingUnitPlace", "_id": "3" } ] },
        { "name": "E1", "active": false, "position": [4, 0, 0], "components": [ { "type": "SavingUnitPlace", "_id": "E1" } ] } ] },
    { "name": "Enemy", "position": [0, 0, 30], "rotation": [0, 180, 0],
      "components": [ { "type": "Fortress", "_fraction": "EnemyFortress", "_unitsViewMaterial": "#ff2020" )" +
                      enemyExtra + R"( } ],
      "children": [ )" +
                      enemyPlaces + enemyChildren + " ] }" + moreObjects + " ]";
  _combat.Load(scene);
  // Targets are set only after the load, since the lookups need the scene's objects. Get throws
  // std::logic_error when an object has no Fortress.
  Player().SetTarget(&Enemy());
  Enemy().SetTarget(&Player());
}

Fortress& FortressWorld::Player() { return _combat.Get<Fortress>("Player"); }
Fortress& FortressWorld::Enemy() { return _combat.Get<Fortress>("Enemy"); }
UnitPlace& FortressWorld::Place(const std::string& path) { return _combat.Get<UnitPlace>(path); }
FortressableUnit* FortressWorld::UnitOn(const std::string& placePath) { return Place(placePath).FortressableUnit(); }
const UnitData* FortressWorld::Kind(const std::string& name) { return _combat.Asset<UnitData>("UnitsData/" + name); }

// Kinds are compared by address, so this relies on the asset database giving the same object for
// the same path. Shots from the persistent scene come first in the result.
std::vector<Projectile*> FortressWorld::Flying(const std::string& kindPath) {
  const auto* kind = _combat.Asset<ProjectileData>(kindPath);
  std::vector<Projectile*> out;
  for (platform::Scene* scene : {&engine().PersistentScene(), &engine().ActiveScene()})
    for (Projectile* p : scene->FindObjectsOfType<Projectile>())
      if (p->IsFlying() && p->Data() == kind) out.push_back(p);
  return out;
}

}  // namespace fortfire::testing
