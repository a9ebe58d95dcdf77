#pragma once
#include <optional>

#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"

namespace platform {

template <class T> class Reflect;

// Turns its transform so that its aim axis points at a target, blended with the rotation it
// would otherwise have by a weight (0 leaves it alone, 1 aims fully).
class AimConstraint : public Behaviour {
 public:
  static void Describe(Reflect<AimConstraint>& r);

  float weight() const { return _weight; }
  void SetWeight(float w) { _weight = std::clamp(w, 0.0f, 1.0f); }
  Transform* target() const { return _target.Get(); }
  void SetTarget(Transform* target) { _target.Reset(target); }
  void SetAxes(Vector3 aimVector, Vector3 upVector) {
    _aimVector = aimVector;
    _upVector = upVector;
  }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AnimatorSystem;
  // Applies the constraint now (the animator system calls it every frame).
  void Apply();

  Ref<Transform> _target;
  float _weight = 1;
  Vector3 _aimVector{0, 0, 1};
  Vector3 _upVector{0, 1, 0};
  Vector3 _worldUp{0, 1, 0};
  // The rotation others gave the transform, and what we last wrote over it.
  Quaternion _rest{1, 0, 0, 0};
  std::optional<Quaternion> _written;
};

}  // namespace platform
