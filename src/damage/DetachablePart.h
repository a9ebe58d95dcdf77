#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace platform {
class Collider;
class Rigidbody;
template <class T> class Reflect;
}  // namespace platform

namespace fortfire {

class CustomAnimation;
class Unit;

// A piece of a unit (armour plate, rotor vane) that flies off when the unit is hit or dies.
// Attached it is kinematic with trigger colliders; detached it is loose and solid.
class DetachablePart : public platform::Behaviour {
 public:
  static void Describe(platform::Reflect<DetachablePart>& r);

  void Awake() override;

  // Leaves the unit (staying on its place), pushed along `direction` with `force`. A direction
  // that is zero or not finite pushes the part straight up.
  virtual void TryDetach(platform::Vector3 direction, float force);

  bool AutoDetach() const { return _autoDetach; }
  bool Detached() const { return _detached; }
  fortfire::Unit* Unit() const { return _unit.Get(); }
  const std::vector<platform::Ref<platform::Collider>>& Colliders();
  platform::Rigidbody* Rigidbody();

 private:
  platform::Routine DisappearRoutine();

  bool _autoDetach = true;
  float _disappearDelay = 0.0f;
  bool _disappear = true;
  platform::Ref<CustomAnimation> _disappearAnimation;
  std::vector<platform::Ref<platform::Collider>> _colliders;
  bool _collidersGathered = false;
  platform::Ref<platform::Rigidbody> _rigidbody;
  platform::Ref<fortfire::Unit> _unit;
  bool _detached = false;
};

}  // namespace fortfire
