#include "support/CombatWorld.h"

#include <filesystem>
#include <stdexcept>

#include "damage/Live.h"
#include "fortress/Unit.h"
#include "platform/core/Scene.h"
#include "platform/data/Reflect.h"
#include "platform/di/Installer.h"
#include "platform/pool/ObjectPool.h"
#include "services/SoundSystem.h"

namespace fortfire::testing {

// Registers the classes under the names that scene JSON uses in its type fields, as Load does with
// TestShaker.
PLATFORM_COMPONENT(TestFortress);
PLATFORM_COMPONENT(TestScenery);
PLATFORM_COMPONENT(TestShaker);

void TestFortress::Describe(platform::Reflect<TestFortress>& r) { r.Field("_fraction", &TestFortress::_fraction); }

// Searches the children on each call and keeps no list, so the result follows units that are added
// or removed during a test.
std::vector<Unit*> TestFortress::Units() const { return GetComponentsInChildren<Unit>(); }

void TestScenery::Describe(platform::Reflect<TestScenery>& r) {
  r.Field("_destroyingType", &TestScenery::_destroyingType);
}

// Gives null when the object has no Live component.
Live* TestScenery::GetLive() const { return GetComponent<Live>(); }

namespace {

// Binds the two services that sit in the project context; both references are filled from the
// context JSON, so the described names must match its keys.
class CombatContextInstaller : public platform::MonoInstaller {
 public:
  static void Describe(platform::Reflect<CombatContextInstaller>& r) {
    r.Field("_soundSystem", &CombatContextInstaller::_soundSystem);
    r.Field("_objectPool", &CombatContextInstaller::_objectPool);
  }
  void InstallBindings(platform::Container& container) override {
    container.BindInstance<SoundSystem>(_soundSystem.Get());
    container.BindInstance<platform::ObjectPool>(_objectPool.Get());
  }

 private:
  platform::Ref<SoundSystem> _soundSystem;
  platform::Ref<platform::ObjectPool> _objectPool;
};
PLATFORM_COMPONENT(CombatContextInstaller);

// Binds the test shaker under the IShaker interface, so code that asks for IShaker gets it without
// knowing the concrete type.
class CombatSceneInstaller : public platform::MonoInstaller {
 public:
  static void Describe(platform::Reflect<CombatSceneInstaller>& r) {
    r.Field("_shaker", &CombatSceneInstaller::_shaker);
  }
  void InstallBindings(platform::Container& container) override {
    container.BindInstance<IShaker>(_shaker.Get());
  }

 private:
  platform::Ref<TestShaker> _shaker;
};
PLATFORM_COMPONENT(CombatSceneInstaller);

}  // namespace

CombatWorld::CombatWorld() {
  namespace fs = std::filesystem;
  const fs::path from = World::ProjectAssets();
  const fs::path to = _world.assetsDir();
  // copy_file needs its target folder to exist, while the recursive copies below create theirs.
  fs::create_directories(to / "audio");
  fs::create_directories(to / "config");
  fs::copy_file(from / "config/physics.json", to / "config/physics.json");
  fs::copy_file(from / "audio/Mixer.json", to / "audio/Mixer.json");
  fs::copy(from / "sounds", to / "sounds", fs::copy_options::recursive);
  fs::copy(from / "Sounds", to / "Sounds", fs::copy_options::recursive);
  _world.Restart();  // the physics layers are read when the engine starts

  // The templates named by the pools are written further down, which works because nothing here is
  // loaded before Load. The pool names Bullets, Grenades and HitFX are repeated as text in the
  // projectile data and templates and have to stay the same there.
  _world.WriteAsset("TestContext.json", R"({ "name": "ProjectContext",
    "components": [ { "type": "CombatContextInstaller", "_soundSystem": { "ref": "SoundSystem" },
                      "_objectPool": { "ref": "ObjectPool" } } ],
    "children": [
      { "name": "SoundSystem", "components": [
          { "type": "SoundSystem", "_masterMixer": "audio/Mixer" },
          { "type": "SoundPlayer", "_isGlobal": true, "_mixerGroup": "audio/Mixer/Effects" } ] },
      { "name": "ObjectPool", "components": [ { "type": "ObjectPool", "_pools": [
          { "name": "Bullets", "template": "projectiles/Bullet", "preload": 2 },
          { "name": "Grenades", "template": "projectiles/Grenade", "preload": 1 },
          { "name": "HitFX", "template": "effects/Hit", "preload": 1 } ] } ] } ] })");
  // Not playing on awake keeps preloaded copies of the effect still until one is wanted.
  _world.WriteAsset("effects/Hit.json", R"({ "name": "Hit", "components": [
      { "type": "ParticleSystem", "_duration": 0.5, "_playOnAwake": false },
      { "type": "PoolableParticleSystem" } ] })");
  // The two templates differ in their hit component alone: the grenade's has a radius of 2, the
  // bullet's has none.
  WriteProjectileTemplate("Bullet", R"({ "type": "PointingProjectileHit" })");
  WriteProjectileTemplate("Grenade", R"({ "type": "ExtensiveProjectileHit", "_radius": 2 })");
  // Projectiles holds the data with pool and damage, while projectiles holds the object templates;
  // the two folder names differ only in case.
  _world.WriteAsset("Projectiles/Bullet.json", R"({ "_pool": "Bullets", "_damage": 10 })");
  _world.WriteAsset("Projectiles/Grenade.json",
                    R"({ "_pool": "Grenades", "_damage": 30, "_destroyingType": "Heavy" })");
  // The shooting error is 0 to 0, so shots carry no random spread and tests can predict them. The
  // gun sits at [0, 1, 0] and its muzzles at x -0.5 and 0.5 with z 0.5, which puts them at [-0.5,
  // 1, 0.5] and [0.5, 1, 0.5] on the tank. References are paths from the tank's root, hence
  // Gun/Muzzle0.
  _world.WriteAsset("units/Tank.json", R"({ "name": "Tank", "layer": "Unit",
    "components": [
      { "type": "BoxCollider", "_size": [1, 1, 1] },
      { "type": "HitBox" },
      { "type": "Live" },
      { "type": "TechnicUnit", "_weapons": [ { "ref": "Gun" } ], "_shootAngleError": { "_minValue": 0, "_maxValue": 0 },
        "_hitLayers": ["Ground"], "_smokeFX": { "ref": "Smoke" }, "_fireFX": { "ref": "Fire" },
        "_explosionFX": { "ref": "Explosion" }, "_fireDuration": 2 },
      { "type": "TechnicUnitStatesController" },
      { "type": "TechnicUnitAnimationHandler", "_model": { "ref": "Model" } } ],
    "children": [
      { "name": "Model" },
      { "name": "Gun", "position": [0, 1, 0], "components": [ { "type": "Weapon", "_muzzles": [
          { "_shootPoint": { "ref": "Gun/Muzzle0" } }, { "_shootPoint": { "ref": "Gun/Muzzle1" } } ] } ],
        "children": [ { "name": "Muzzle0", "position": [-0.5, 0, 0.5] }, { "name": "Muzzle1", "position": [0.5, 0, 0.5] } ] },
      { "name": "Smoke", "components": [ { "type": "ParticleSystem", "_playOnAwake": false, "_looping": true } ] },
      { "name": "Fire", "components": [ { "type": "ParticleSystem", "_playOnAwake": false, "_looping": true } ] },
      { "name": "Explosion", "components": [ { "type": "ParticleSystem", "_playOnAwake": false } ] } ] })");
  // The volley has three shots for two muzzles, so one muzzle has to be used again within it.
  _world.WriteAsset("UnitsData/Tank.json", R"({ "_name": "Tank", "_template": "units/Tank", "_maxHealth": 100,
    "_volleys": [ { "_projectile": "Projectiles/Bullet", "_shootsCount": 3, "_duration": 0.6 } ] })");
}

// The name serves as both file name and object name, and writing the same name again replaces the
// template, so a test can change a projectile before Load. The hit argument is one whole component
// object. extraFields lands inside the Projectile component straight after its last field, so it
// must be empty or start with a comma.
void CombatWorld::WriteProjectileTemplate(const std::string& name, const std::string& hit,
                                          const std::string& extraFields) {
  _world.WriteAsset("projectiles/" + name + ".json", R"({ "name": ")" + name + R"(", "layer": "Projectile",
    "components": [
      { "type": "SphereCollider", "_radius": 0.1, "_isTrigger": true },
      { "type": "Rigidbody" },
      { "type": "Projectile", "_detectionDistance": 0.6, "_detectionRadius": 0.15,
        "_hitLayers": ["Ground", "Unit", "Bone", "Environment", "Destructible"], "_hitFXPool": "HitFX" )" +
                                                                 extraFields + R"( },
      )" + hit + R"( ] })");
}

void CombatWorld::Load(const std::string& children) {
  std::string doc = R"({ "name": "Combat", "children": [
    { "name": "CameraShaker", "components": [ { "type": "TestShaker" } ] },
    { "name": "Installer", "components": [ { "type": "CombatSceneInstaller", "_shaker": { "ref": "CameraShaker" } } ] })";
  // The outer brackets are cut off so the objects can join the two fixed ones: "[{A}]" has five
  // characters, and substr(1, 3) gives "{A}". The text must therefore begin and end with its
  // brackets, and no extra objects must be written exactly as "[]", or a stray comma is left in
  // the list.
  if (children != "[]") doc += ", " + children.substr(1, children.size() - 2);
  doc += " ] }";
  _world.WriteAsset("scenes/Combat.json", doc);
  // The context goes first, so the sound system and the pool are there when the scene's objects
  // are loaded.
  engine().LoadProjectContext("TestContext");
  engine().LoadSceneFromTemplate("scenes/Combat");
}

// Throws instead of returning null, so a mistyped path fails with the path in its message.
platform::GameObject& CombatWorld::Find(const std::string& path) {
  auto* object = engine().ActiveScene().Find(path);
  if (!object) throw std::logic_error("no object " + path);
  return *object;
}

// Finds the shaker that Load puts into each scene, the same object the scene installer binds as
// IShaker.
TestShaker& CombatWorld::CameraShaker() { return Get<TestShaker>("CameraShaker"); }

}  // namespace fortfire::testing
