// Ray, line and sphere casts and sphere overlaps. They see triggers; a query made on behalf
// of a collider (`source`) skips that collider and the ones it ignores.
#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/math/MathUtils.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace platform {

namespace {
// Casts longer than this are cut: Bullet loses precision far out.
constexpr float kMaxQueryDistance = 100000.0f;

// Decides which colliders a query may report: not the source, on a layer in the mask, and not
// ignored by the source. It refers to the world's Impl without owning it.
struct QueryFilter {
  const PhysicsWorld::Impl& impl;
  LayerMask mask;
  const Collider* source;

  bool Accepts(const Collider* c) const {
    if (!c || c == source) return false;
    if (!mask.Contains(c->gameObject().layer())) return false;
    return !source || !impl.IsIgnored(source, c);
  }
  // Early rejection by broadphase proxy, before any shape test: objects of kind None or with an
  // empty filter group are left out.
  static bool HasColliders(const btBroadphaseProxy* proxy) {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return o->getUserIndex() != static_cast<int>(ObjectKind::None) && proxy->m_collisionFilterGroup != 0;
  }
};

// The collision object that holds nothing but the source collider: a cast made from inside its
// own shape (a projectile looking ahead) would otherwise solve a deep penetration with it on
// every call, only to throw the result away.
const btCollisionObject* SoleObjectOf(const PhysicsWorld::Impl& impl, const Collider* source) {
  if (!source) return nullptr;
  const ColliderSlot* s = impl.SlotOf(*source);
  if (!s) return nullptr;
  // A body with several colliders cannot be skipped whole, or the others would be missed; the
  // filter then drops the source by itself.
  if (s->body) return s->body->colliders.size() == 1 ? s->body->body.get() : nullptr;
  return s->object.get();
}

// For compound shapes Bullet passes the child's index in m_triangleIndex. No info gives -1, which
// ColliderOf treats as no child.
int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

class RayCallback : public btCollisionWorld::ClosestRayResultCallback {
 public:
  RayCallback(const btVector3& from, const btVector3& to, QueryFilter filter)
      : ClosestRayResultCallback(from, to), _filter(filter) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return QueryFilter::HasColliders(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    Collider* c = _filter.impl.ColliderOf(r.m_collisionObject, ChildIndex(r.m_localShapeInfo));
    // Returning the unchanged fraction leaves the search range as it was, so the ray can still
    // find what lies behind.
    if (!_filter.Accepts(c)) return m_closestHitFraction;
    // Set together with the base call, which records the fraction and normal, so all of them
    // belong to the same result.
    hit = c;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
  }
  Collider* hit = nullptr;

 private:
  QueryFilter _filter;
};

// The swept-shape counterpart of RayCallback, with the choice left to a function that also sees
// the surface normal. impl must be set before the sweep, since addSingleResult uses it; skip may
// stay null.
class SweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
 public:
  SweepCallback(const btVector3& from, const btVector3& to,
                std::function<bool(const Collider*, const btVector3&)> accept)
      : ClosestConvexResultCallback(from, to), _accept(std::move(accept)) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return QueryFilter::HasColliders(proxy) && proxy->m_clientObject != skip;
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    Collider* c = impl->ColliderOf(r.m_hitCollisionObject, ChildIndex(r.m_localShapeInfo));
    // SweepCapsule compares the normal with a world-space direction, so a local one is turned by
    // the object's rotation first.
    const btVector3 normal = normalInWorldSpace
                                 ? r.m_hitNormalLocal
                                 : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (!c || !_accept(c, normal)) return m_closestHitFraction;
    hit = c;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
  }
  const PhysicsWorld::Impl* impl = nullptr;
  const btCollisionObject* skip = nullptr;
  Collider* hit = nullptr;

 private:
  std::function<bool(const Collider*, const btVector3&)> _accept;
};

// Gathers the accepted colliders that the probe touches. One collider can be reported for several
// contact points; the set keeps it single.
class OverlapCallback : public btCollisionWorld::ContactResultCallback {
 public:
  OverlapCallback(const btCollisionObject* probe, QueryFilter filter) : _probe(probe), _filter(filter) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return QueryFilter::HasColliders(proxy); }
  btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int, int i0,
                           const btCollisionObjectWrapper* w1, int, int i1) override {
    // Bullet may pass the probe as either of the two objects.
    const bool probeFirst = w0->getCollisionObject() == _probe;
    const btCollisionObjectWrapper* other = probeFirst ? w1 : w0;
    const int index = probeFirst ? i1 : i0;
    Collider* c = nullptr;
    // Inside a compound the wrapper holds the child shape, whose user pointer leads straight to
    // the collider; the index lookup is the fallback.
    if (auto* s = static_cast<ColliderSlot*>(other->getCollisionShape()->getUserPointer())) c = s->collider;
    if (!c) c = _filter.impl.ColliderOf(other->getCollisionObject(), index);
    if (_filter.Accepts(c)) found.insert(c);
    return 0;
  }
  std::unordered_set<Collider*> found;

 private:
  const btCollisionObject* _probe;
  QueryFilter _filter;
};

// Values that are not finite give a warning, except that maxDistance may be infinite. A negative
// distance or a direction of almost no length hits nothing without a message.
bool ValidCast(const Vector3& origin, const Vector3& direction, float maxDistance, const char* what) {
  if (!IsFinite(origin) || !IsFinite(direction) || std::isnan(maxDistance)) {
    Log::Warning("[Physics] {0} with a value that is not finite, nothing hit", what);
    return false;
  }
  return maxDistance >= 0 && glm::length(direction) > 1e-12f;
}

void FillHit(RaycastHit& hit, const btVector3& point, const btVector3& normal, float distance, Collider* c) {
  hit.point = FromBt(point);
  hit.normal = FromBt(normal);
  // A normal of almost no length stays as it is, since normalising would divide by nearly zero.
  if (glm::length(hit.normal) > 1e-6f) hit.normal = glm::normalize(hit.normal);
  hit.distance = distance;
  hit.collider = c;
}
}  // namespace

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                           LayerMask mask, const Collider* source) {
  hit = RaycastHit{};
  if (!ValidCast(origin, direction, maxDistance, "Raycast")) return false;
  _impl->ResolveAttachments();
  // An infinite reach becomes 100000, which keeps the end point finite. The hit fraction is scaled
  // by this same value: 0.25 of a 40-unit cast is 10.
  const float distance = std::min(maxDistance, kMaxQueryDistance);
  const Vector3 dir = glm::normalize(direction);
  const btVector3 from = ToBt(origin), to = ToBt(origin + dir * distance);
  RayCallback cb(from, to, QueryFilter{*_impl, mask, source});
  _impl->world.rayTest(from, to, cb);
  if (!cb.hasHit() || !cb.hit) return false;
  FillHit(hit, cb.m_hitPointWorld, cb.m_hitNormalWorld, cb.m_closestHitFraction * distance, cb.hit);
  return true;
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                              float maxDistance, LayerMask mask, const Collider* source) {
  hit = RaycastHit{};
  if (!ValidCast(origin, direction, maxDistance, "SphereCast")) return false;
  // A radius that is zero, negative, NaN or infinite turns the sweep into a plain ray.
  if (!(radius > 0) || !std::isfinite(radius)) return Raycast(origin, direction, hit, maxDistance, mask, source);
  _impl->ResolveAttachments();
  const float distance = std::min(maxDistance, kMaxQueryDistance);
  const Vector3 dir = glm::normalize(direction);
  btSphereShape sphere(radius);
  const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
  const btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * distance));
  QueryFilter filter{*_impl, mask, source};
  SweepCallback cb(from.getOrigin(), to.getOrigin(),
                   [&filter](const Collider* c, const btVector3&) { return filter.Accepts(c); });
  cb.impl = _impl.get();
  // Only saves work; the filter refuses the source in any case.
  cb.skip = SoleObjectOf(*_impl, source);
  _impl->world.convexSweepTest(&sphere, from, to, cb);
  if (!cb.hasHit() || !cb.hit) return false;
  // The distance is how far the centre travelled, not how far away the point is: a sphere of
  // radius 0.5 meets a wall 10 units ahead at about 9.5.
  FillHit(hit, cb.m_hitPointWorld, cb.m_hitNormalWorld, cb.m_closestHitFraction * distance, cb.hit);
  return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, LayerMask mask,
                                                   const Collider* source) {
  if (!IsFinite(center) || !std::isfinite(radius)) {
    Log::Warning("[Physics] OverlapSphere with a value that is not finite, nothing found");
    return {};
  }
  if (!(radius > 0)) return {};
  _impl->ResolveAttachments();
  btSphereShape sphere(radius);
  // A temporary object that is not added to the world; contactTest only compares it with what is
  // there.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  OverlapCallback cb(&probe, QueryFilter{*_impl, mask, source});
  _impl->world.contactTest(&probe, cb);
  std::vector<Collider*> out(cb.found.begin(), cb.found.end());
  // The set has no fixed order, so sorting makes the result repeatable.
  std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->creationOrder() < b->creationOrder(); });
  return out;
}

namespace {
// About a twentieth of a degree: contacts this close to parallel with the motion are grazes.
constexpr btScalar kGrazingCos = 1e-3f;
}  // namespace

// Sweeps an upright capsule between two centre positions and reports the first thing that blocks
// mover. Unlike the queries above it passes through triggers and asks LayersCollide instead of
// using a mask.
bool PhysicsWorld::SweepCapsule(const Collider& mover, float radius, float height, const Vector3& from,
                                const Vector3& to, RaycastHit& hit) {
  hit = RaycastHit{};
  if (!IsFinite(from) || !IsFinite(to) || !(radius > 0)) return false;
  const Vector3 motion = to - from;
  const float distance = glm::length(motion);
  if (distance < 1e-7f) return false;
  _impl->ResolveAttachments();
  // Bullet's capsule height leaves out the round ends: radius 0.5 and height 2 give 1. A height
  // below the diameter gives 0, which is a sphere.
  btCapsuleShape capsule(radius, std::max(0.0f, height - 2 * radius));
  const btTransform a(btQuaternion::getIdentity(), ToBt(from)), b(btQuaternion::getIdentity(), ToBt(to));
  const btVector3 along = ToBt(motion / distance);
  const int layer = mover.gameObject().layer();
  auto* impl = _impl.get();
  // With motion along x, a wall normal of (-1, 0, 0) gives -1 and blocks; a floor normal of (0, 1,
  // 0) gives 0 and is passed over.
  SweepCallback cb(a.getOrigin(), b.getOrigin(), [&](const Collider* c, const btVector3& normal) {
    if (c == &mover || c->isTrigger()) return false;
    if (!LayersCollide(layer, c->gameObject().layer())) return false;
    if (impl->IsIgnored(&mover, c)) return false;
    // Surfaces we move away from or along do not hold us back: a floor under a walker grazes
    // every horizontal sweep, and the rounding of its normal must not stop the walk.
    return normal.dot(along) < -kGrazingCos;
  });
  cb.impl = impl;
  _impl->world.convexSweepTest(&capsule, a, b, cb);
  if (!cb.hasHit() || !cb.hit) return false;
  FillHit(hit, cb.m_hitPointWorld, cb.m_hitNormalWorld, cb.m_closestHitFraction * distance, cb.hit);
  return true;
}

}  // namespace platform
