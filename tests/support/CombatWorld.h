#pragma once
#include <string>
#include <vector>

#include "damage/IDamagableEnvironment.h"
#include "contracts/IFortress.h"
#include "contracts/IShaker.h"
#include "platform/app/Engine.h"
#include "platform/core/Behaviour.h"
#include "support/World.h"

namespace platform { template <class T> class Reflect; }

namespace fortfire {
class Live;
}

namespace fortfire::testing {

// A fortress stand-in: a side and the units below it.
class TestFortress : public platform::Behaviour, public IFortress {
 public:
  static void Describe(platform::Reflect<TestFortress>& r);
  FractionSide Fraction() const override { return _fraction; }
  std::vector<Unit*> Units() const override;

 private:
  FractionSide _fraction = FractionSide::PlayerFortress;
};

// A scenery stand-in of a given weight, with the Live on its own object.
class TestScenery : public platform::Behaviour, public IDamagableEnvironment {
 public:
  static void Describe(platform::Reflect<TestScenery>& r);
  DestroyingType GetDestroyingType() const override { return _destroyingType; }
  Live* GetLive() const override;

 private:
  DestroyingType _destroyingType = DestroyingType::Light;
};

// Counts shakes (bound as the camera's shaker, or put on a war machine).
class TestShaker : public platform::Behaviour, public IShaker {
 public:
  void ShakeLight() override { ++light; }
  void ShakeMedium() override { ++medium; }
  void ShakeHeavy() override { ++heavy; }
  int light = 0;
  int medium = 0;
  int heavy = 0;
};

// A headless world with the game's layers and sounds, a project context holding an object pool
// of test shots and hit effects, test projectile kinds and a test war machine kind:
//   Projectiles/Bullet (pool "Bullets", damage 10, pointing), Projectiles/Grenade (pool
//   "Grenades", damage 30, area radius 2), UnitsData/Tank (units/Tank: one gun with two muzzles,
//   3 shots over 0.6 s, health 100).
class CombatWorld {
 public:
  CombatWorld();

  // Loads the context and a scene whose root objects are `children` (a JSON list).
  void Load(const std::string& children = "[]");
  World& world() { return _world; }
  platform::Engine& engine() { return _world.engine(); }
  platform::GameObject& Find(const std::string& path);
  template <class T> T& Get(const std::string& path) {
    T* c = Find(path).GetComponent<T>();
    if (!c) throw std::logic_error("no component on " + path);
    return *c;
  }
  template <class T> T* Asset(const std::string& path);
  void Step(double seconds) { _world.Step(seconds); }
  // The test shaker bound in the scene (counts the camera's light shakes).
  TestShaker& CameraShaker();

  // A test shot template: `hit` is the strategy's component JSON.
  void WriteProjectileTemplate(const std::string& name, const std::string& hit, const std::string& extraFields = "");

 private:
  World _world{"temp"};
};

}  // namespace fortfire::testing

#include "platform/data/AssetDatabase.h"

template <class T> T* fortfire::testing::CombatWorld::Asset(const std::string& path) {
  return engine().Assets().Load<T>(path);
}
