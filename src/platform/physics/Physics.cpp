/*
 * Static entry points that forward to the current PhysicsWorld, looked up anew on each call.
 * Without a world, setters do nothing and the yes/no questions answer false. The casts clear the
 * hit first, so a miss does not leave an earlier result behind.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/PhysicsWorld.h"

namespace platform {

PhysicsWorld* Physics::World() { return PhysicsWorld::Current(); }

Vector3 Physics::gravity() {
  auto* w = World();
  return w ? w->gravity() : Vector3(0, DEFAULT_GRAVITY_Y, 0);
}

void Physics::SetGravity(const Vector3& g) {
  if (auto* w = World()) w->SetGravity(g);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      LayerMask mask, const Collider* source) {
  hit = RaycastHit{};
  auto* w = World();
  return w && w->Raycast(origin, direction, hit, maxDistance, mask, source);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, LayerMask mask,
                       const Collider* source) {
  const Vector3 d = end - start;
  const float length = glm::length(d);
  hit = RaycastHit{};
  // Equal end points give no direction to cast in; the negated test also stops NaN.
  if (!(length > 0)) return false;
  // The direction goes in unnormalised, since the world normalises it and takes the reach from
  // length: from (0, 0, 0) to (0, 3, 4) casts 5 units.
  return Raycast(start, d, hit, length, mask, source);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, LayerMask mask, const Collider* source) {
  hit = RaycastHit{};
  auto* w = World();
  return w && w->SphereCast(origin, radius, direction, hit, maxDistance, mask, source);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, LayerMask mask,
                                              const Collider* source) {
  auto* w = World();
  return w ? w->OverlapSphere(center, radius, mask, source) : std::vector<Collider*>{};
}

void Physics::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
  if (auto* w = World()) w->IgnoreCollision(a, b, ignore);
}

bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b) {
  auto* w = World();
  return w && w->IsCollisionIgnored(&a, &b);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  // The world is told which layers collide, not which are ignored, so the flag is turned round
  // here and back again in GetIgnoreLayerCollision.
  if (auto* w = World()) w->SetLayerCollision(layerA, layerB, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
  auto* w = World();
  return w && !w->LayersCollide(layerA, layerB);
}

void Physics::SyncTransforms() {
  if (auto* w = World()) w->SyncTransforms();
}

}  // namespace platform
