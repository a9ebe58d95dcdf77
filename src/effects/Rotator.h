#pragma once
#include "platform/core/Behaviour.h"
#include "platform/data/Reflect.h"
#include "platform/math/Math.h"

namespace fortfire {

// Spins its own transform in local space: Euler angles of axis x speed every second.
class Rotator : public platform::Behaviour {
 public:
  const platform::Vector3& Axis() const { return _axis; }
  void SetAxis(const platform::Vector3& axis) { _axis = axis; }
  float Speed() const { return _speed; }
  void SetSpeed(float speed) { _speed = speed; }

  void Update() override;

  static void Describe(platform::Reflect<Rotator>& r) {
    r.Field("_axis", &Rotator::_axis);
    r.Field("_speed", &Rotator::_speed);
  }

 private:
  platform::Vector3 _axis{0, 1, 0};
  float _speed = 0.0f;  // degrees per second
};

}  // namespace fortfire
