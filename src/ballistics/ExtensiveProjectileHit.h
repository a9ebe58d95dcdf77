#pragma once
#include "ballistics/ProjectileHit.h"

namespace platform { template <class T> class Reflect; }

namespace fortfire {

// Damages every living thing within a radius of the impact, each once, whatever the number of
// its hit boxes inside. No fall-off, no push.
class ExtensiveProjectileHit : public ProjectileHit {
 public:
  static void Describe(platform::Reflect<ExtensiveProjectileHit>& r);
  void Awake() override;
  // A radius of 0 or below damages only what the shot touched.
  bool TryHit(const platform::RaycastHit& hitInfo) override;
  float Radius() const { return _radius; }

 private:
  float _radius = 1.0f;
};

}  // namespace fortfire
