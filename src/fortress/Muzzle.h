#pragma once
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace platform {
class ParticleSystem;
class Transform;
template <class T> class Reflect;
}  // namespace platform

namespace fortfire {

// One barrel of a weapon: where its shots leave from, and its flash.
class Muzzle {
 public:
  static void Describe(platform::Reflect<Muzzle>& r);

  bool HasShootPoint() const { return static_cast<bool>(_shootPoint); }
  // World position of the launch point.
  platform::Vector3 ShootPoint() const;
  void PlayShootFX() const;

 private:
  platform::Ref<platform::Transform> _shootPoint;
  platform::Ref<platform::ParticleSystem> _shootFX;
};

}  // namespace fortfire
