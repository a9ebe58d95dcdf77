#pragma once
#include "ballistics/ProjectileHit.h"

namespace fortfire {

// Damages only what the projectile touched, and pushes it along the flight.
class PointingProjectileHit : public ProjectileHit {
 public:
  bool TryHit(const platform::RaycastHit& hitInfo) override;
};

}  // namespace fortfire
