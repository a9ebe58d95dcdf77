#pragma once
#include "platform/core/Behaviour.h"

namespace platform {
class Container;
template <class T> class Reflect;
}  // namespace platform

namespace fortfire {

class BossHolder;
class FortressesHolder;

// Installers that designers put on a level's sides. Each registers the side of its own object
// once, on creation, after the container has filled it.

// Registers the Fortress of its object as the player's fortress.
class PlayerFortressInstaller : public platform::Behaviour {
 public:
  static void Describe(platform::Reflect<PlayerFortressInstaller>& r);
  void Awake() override;

 private:
  FortressesHolder* _holder = nullptr;
};

// Registers the Fortress of its object as the enemy fortress. Enemy fortresses also stand in
// scenes without a battle (showcases, benchmarks): there is then nothing to register with.
class EnemyFortressInstaller : public platform::Behaviour {
 public:
  static void Describe(platform::Reflect<EnemyFortressInstaller>& r);
  void Awake() override;

 private:
  platform::Container* _container = nullptr;
};

// Adds the Fortress of its object to the allies of a bonus boss level.
class BossFightFortressInstaller : public platform::Behaviour {
 public:
  static void Describe(platform::Reflect<BossFightFortressInstaller>& r);
  void Awake() override;

 private:
  FortressesHolder* _fortressesHolder = nullptr;
};

// Registers the battle side of its object (the boss) with the boss holder.
class BossInstaller : public platform::Behaviour {
 public:
  static void Describe(platform::Reflect<BossInstaller>& r);
  void Awake() override;

 private:
  BossHolder* _bossHolder = nullptr;
};

}  // namespace fortfire
