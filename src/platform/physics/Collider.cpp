/*
 * Ties a shape component to the physics world through its life cycle. Awake rejects bad data by
 * throwing, OnEnable adds the collider to a world and remembers that world, OnDisable removes it,
 * and OnDestroy or the destructor makes the world forget it. SetCenter stores the value and calls
 * ShapeChanged, which reaches the world through the same remembered pointer. The hit and collision
 * accessors at the end resolve their collider reference and give null when it yields nothing.
 */
#include "platform/physics/Collider.h"

#include <atomic>

#include "platform/core/GameObject.h"
#include "platform/data/DataError.h"
#include "platform/log/Log.h"
#include "platform/math/MathUtils.h"
#include "platform/physics/BulletInternal.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

namespace {
std::atomic<uint64_t> gColliderCounter{0};
}

Collider::Collider() : _creationOrder(++gColliderCounter) {}

Collider::~Collider() {
  if (_world) {
    _world->RemoveCollider(*this);
    _world->ForgetCollider(*this);
  } else if (auto* w = PhysicsWorld::Current()) {
    w->ForgetCollider(*this);
  }
}

void Collider::SetCenter(const Vector3& center) {
  if (!IsFinite(center)) {
    Log::Warning("[Physics] {0}: collider centre must be finite, ignored", gameObject().Path());
    return;
  }
  _center = center;
  ShapeChanged();
}

void Collider::Awake() {
  // Bad sizes in data are a load error that names the object and the field.
  auto problems = Validate();
  if (!IsFinite(_center)) problems.push_back({"_center", "the centre must be finite"});
  if (problems.empty()) return;
  // The path counts components without the transform: in the list transform, rigidbody, collider,
  // a bad centre is reported at /components/1/_center. Only the first problem is thrown, so a
  // subclass's own findings come before the centre.
  int index = 0;
  for (auto& c : gameObject().components()) {
    if (c.get() == this) break;
    if (c.get() != &gameObject().transform()) ++index;
  }
  const auto& p = problems.front();
  const std::string message = TypeName() + " of \"" + gameObject().Path() + "\": " + p.message;
  Log::Error("{0}", message);
  throw DataError(gameObject().Path(), "/components/" + std::to_string(index) + "/" + p.field, message);
}

void Collider::OnEnable() {
  // OnDisable keeps the pointer, so enabling again goes back to the same world unless that world
  // has detached the collider.
  if (!_world) _world = PhysicsWorld::Current();
  if (_world) _world->AddCollider(*this);
}

void Collider::OnDisable() {
  if (_world) _world->RemoveCollider(*this);
}

void Collider::OnDestroy() {
  if (_world) _world->ForgetCollider(*this);
}

void Collider::ShapeChanged() {
  if (_world && _slot) _world->ColliderShapeChanged(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  if (_slot && _slot->body) return _slot->body->rigidbody;
  return nullptr;
}

Vector3 Collider::WorldCenter() const {
  const Transform& t = transform();
  // Scale, then rotation, then position: centre (0, 1, 0) at scale 2, unrotated at (5, 0, 0),
  // gives (5, 2, 0).
  return t.position() + t.rotation() * (_center * t.lossyScale());
}

void Collider::AppendLocalTriangles(const std::vector<Vector3>& localVertices, const std::vector<int>& localIndices,
                                    std::vector<Vector3>& vertices, std::vector<int>& indices) const {
  const Matrix4 m = transform().localToWorldMatrix();
  // Taken before the new vertices go in: with 8 already there, local index 2 becomes 10.
  const int base = static_cast<int>(vertices.size());
  for (const auto& v : localVertices) vertices.push_back(Vector3(m * Vector4(v + _center, 1.0f)));
  for (int i : localIndices) indices.push_back(base + i);
}

Rigidbody* RaycastHit::rigidbody() const {
  Collider* c = collider.Get();
  return c ? c->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
  Collider* c = collider.Get();
  return c ? &c->transform() : nullptr;
}

GameObject* Collision::gameObject() const {
  Collider* c = collider.Get();
  return c ? &c->gameObject() : nullptr;
}

Transform* Collision::transform() const {
  Collider* c = collider.Get();
  return c ? &c->transform() : nullptr;
}

}  // namespace platform
