#pragma once
#include <vector>

#include "platform/core/Layers.h"
#include "platform/math/MathUtils.h"
#include "platform/physics/RaycastHit.h"

namespace platform {

class Collider;
class PhysicsWorld;

// The running engine's physics world, reached from anywhere. Queries see triggers; a query
// given a `source` collider skips it and every collider it ignores. Without a mask a query sees
// every layer but "Ignore Raycast". Without a running physics world queries find nothing and
// gravity reads as the default.
class Physics {
 public:
  static constexpr float DEFAULT_GRAVITY_Y = -9.81f;
  static constexpr int IGNORE_RAYCAST_LAYER = 2;
  static constexpr LayerMask DEFAULT_RAYCAST_LAYERS = LayerMask(~(1u << IGNORE_RAYCAST_LAYER));

  static Vector3 gravity();
  static void SetGravity(const Vector3& g);

  [[nodiscard]] static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                                    float maxDistance = kInfinity, LayerMask mask = DEFAULT_RAYCAST_LAYERS,
                                    const Collider* source = nullptr);
  [[nodiscard]] static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit,
                                     LayerMask mask = DEFAULT_RAYCAST_LAYERS, const Collider* source = nullptr);
  // The first collider the sphere meets along the sweep.
  [[nodiscard]] static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                                       float maxDistance = kInfinity, LayerMask mask = DEFAULT_RAYCAST_LAYERS,
                                       const Collider* source = nullptr);
  // Colliders touching the sphere, in creation order.
  static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                              LayerMask mask = DEFAULT_RAYCAST_LAYERS,
                                              const Collider* source = nullptr);

  static void IgnoreCollision(const Collider& a, const Collider& b, bool ignore = true);
  static bool GetIgnoreCollision(const Collider& a, const Collider& b);
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  static void SyncTransforms();

  static PhysicsWorld* World();
};

}  // namespace platform
