#pragma once
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace platform {

class Collider;
class Rigidbody;
class Transform;

// What a query met: the empty record (no collider, point at the origin) when nothing was hit.
struct RaycastHit {
  Vector3 point{0.0f};
  Vector3 normal{0.0f};
  float distance = 0.0f;
  Ref<Collider> collider;

  Rigidbody* rigidbody() const;
  Transform* transform() const;
};

}  // namespace platform
