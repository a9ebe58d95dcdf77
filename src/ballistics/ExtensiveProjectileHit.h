#pragma once
#include "ballistics/ProjectileHit.h"

namespace platform { template <class T> class Reflect; }

namespace fortfire {

// Damages every living thing within a radius of the impact, each once, whatever the number of
// its hit boxes inside; the damage does not fall off, but the push on the bodies it reaches
// does, away from the impact and to nothing at the radius.
class ExtensiveProjectileHit : public ProjectileHit {
 public:
  static void Describe(platform::Reflect<ExtensiveProjectileHit>& r);
  void Awake() override;
  // A radius of 0 or below damages only what the shot touched.
  bool TryHit(const platform::RaycastHit& hitInfo) override;
  Blow BlowAt(const platform::Vector3& position) const override;
  float Radius() const { return _radius; }

 private:
  float _radius = 1.0f;
  platform::Vector3 _centre{0.0f};  // of the blast now being dealt
};

}  // namespace fortfire
