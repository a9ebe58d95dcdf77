#pragma once
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace platform {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// One point where two colliders touch. The normal points from the other collider towards
// the one that receives the callback (the way it is pushed).
struct ContactPoint {
  Vector3 point{0.0f};
  Vector3 normal{0.0f};
  float separation = 0.0f;
  Ref<Collider> thisCollider;
  Ref<Collider> otherCollider;
};

// Passed to OnCollisionEnter: what this object ran into.
class Collision {
 public:
  Ref<Collider> collider;    // the other collider
  Ref<Rigidbody> rigidbody;  // the other collider's body, null for static colliders
  // Velocity of this object relative to the other one at the moment of impact.
  Vector3 relativeVelocity{0.0f};
  std::vector<ContactPoint> contacts;

  GameObject* gameObject() const;  // the other object
  Transform* transform() const;
  int contactCount() const { return static_cast<int>(contacts.size()); }
  const ContactPoint& GetContact(int index) const { return contacts.at(static_cast<size_t>(index)); }
};

}  // namespace platform
