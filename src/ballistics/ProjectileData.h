#pragma once
#include <string>

#include "damage/DestroyingType.h"
#include "platform/data/DataAsset.h"

namespace platform { template <class T> class Reflect; }

namespace fortfire {

// A projectile kind: the pool it comes from, its damage and push, and how heavy scenery it may
// break. Files live in assets/Projectiles/.
class ProjectileData : public platform::DataAsset {
 public:
  static void Describe(platform::Reflect<ProjectileData>& r);
  // A kind without a pool could never be fired, and negative damage would heal: both refused.
  void OnLoaded() override;

  const std::string& PoolName() const { return _pool; }
  int Damage() const { return _damage; }
  float Force() const { return _force; }
  fortfire::DestroyingType DestroyingType() const { return _destroyingType; }

 private:
  std::string _pool;
  int _damage = 0;
  float _force = 1.0f;
  fortfire::DestroyingType _destroyingType = fortfire::DestroyingType::Disabled;
};

}  // namespace fortfire
