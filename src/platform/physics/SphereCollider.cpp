/*
 * Supplies a sphere to the collider base class, as a Bullet shape for the simulation and as
 * triangles for callers that need a mesh.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/physics/BulletInternal.h"
#include "platform/physics/PrimitiveMeshes.h"

namespace platform {

PLATFORM_COMPONENT(SphereCollider);

void SphereCollider::SetRadius(float radius) {
  if (!std::isfinite(radius) || radius <= 0) {
    Log::Warning("[Physics] {0}: sphere radius must be finite and positive, ignored", gameObject().Path());
    return;
  }
  _radius = radius;
  ShapeChanged();
}

std::vector<Collider::Problem> SphereCollider::Validate() const {
  // Checks the loaded radius by the same limits as SetRadius, which data does not pass through.
  if (!std::isfinite(_radius) || !(_radius > 0)) return {{"_radius", "the radius must be above zero"}};
  return {};
}

void SphereCollider::BuildShape(const Vector3& scale, ShapeData& out) const {
  // A Bullet sphere cannot be stretched, so one factor must serve: radius 0.5 at scale (1, 3, 2)
  // becomes 1.5. The floor keeps a zero scale from giving an empty shape.
  const float s = std::max({scale.x, scale.y, scale.z});
  out.shape = std::make_unique<btSphereShape>(std::max(1e-4f, _radius * s));
}

void SphereCollider::AppendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const {
  // Uses the unscaled radius, since these vertices are local.
  const TriangleMesh m = PrimitiveMeshes::Sphere(_radius);
  AppendLocalTriangles(m.vertices, m.indices, vertices, indices);
}

}  // namespace platform
