#pragma once
// Engine-internal glue between the physics components and Bullet. Only physics sources include it.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "platform/math/Math.h"

namespace platform {

class Collider;
class Rigidbody;
struct BodySlot;

inline btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 FromBt(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBt(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }

// A collider's Bullet shape and whatever the shape keeps pointers into.
struct ShapeData {
  std::unique_ptr<btTriangleMesh> mesh;  // declared first so it outlives the shape
  std::unique_ptr<btCollisionShape> shape;
};

// What a collision object's user index says it is.
enum class ObjectKind : int { None = 0, StaticCollider = 1, Body = 2 };

// The world's record of one enabled collider.
struct ColliderSlot {
  Collider* collider = nullptr;
  ShapeData shape;
  Vector3 shapeScale{1.0f};
  // Static colliders own an object; attached ones are a child of their body's compound.
  std::unique_ptr<btCollisionObject> object;
  BodySlot* body = nullptr;
  btTransform pose = btTransform::getIdentity();  // world pose (static) or pose in the body (attached)
  int layer = 0;
  bool inWorld = false;
};

// The world's record of one enabled Rigidbody.
struct BodySlot {
  Rigidbody* rigidbody = nullptr;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  btEmptyShape empty;
  std::vector<ColliderSlot*> colliders;
  Vector3 writtenPosition{0.0f};  // the transform pose after the last write-back
  Quaternion writtenRotation{1, 0, 0, 0};
  int layer = 0;
  bool inWorld = false;
  bool kinematic = false;
};

}  // namespace platform
