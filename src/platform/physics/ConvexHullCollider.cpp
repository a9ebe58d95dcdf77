/*
 * A collider whose shape is the hull of a point list. SetPoints and Validate build a throwaway
 * hull just to test that the points hold volume, BuildShape hands the scaled points straight to
 * Bullet, and AppendTriangles computes the hull again to get its faces. The hull is not stored, so
 * every check or triangle request computes it anew.
 */
#include "platform/physics/ConvexHullCollider.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/math/MathUtils.h"
#include "platform/physics/BulletInternal.h"
#include "platform/physics/ConvexHull.h"

namespace platform {

PLATFORM_COMPONENT(ConvexHullCollider);

void ConvexHullCollider::SetPoints(std::vector<Vector3> points) {
  if (ConvexHull::Of(points).empty()) {
    Log::Warning("[Physics] {0}: a convex hull needs four finite points that are not in one plane, ignored",
                 gameObject().Path());
    return;
  }
  _points = std::move(points);
  ShapeChanged();
}

std::vector<Collider::Problem> ConvexHullCollider::Validate() const {
  if (ConvexHull::Of(_points).empty())
    return {{"_points", "a convex hull needs four finite points that are not in one plane"}};
  return {};
}

void ConvexHullCollider::BuildShape(const Vector3& scale, ShapeData& out) const {
  auto hull = std::make_unique<btConvexHullShape>();
  Vector3 low(kInfinity), high(-kInfinity);
  for (const auto& p : _points) {
    const Vector3 s = p * scale;
    // False puts off the bounds update, which recalcLocalAabb then does once for all points.
    hull->addPoint(ToBt(s), false);
    low = glm::min(low, s);
    high = glm::max(high, s);
  }
  if (_points.empty()) hull->addPoint(btVector3(0, 0, 0), false);
  hull->recalcLocalAabb();
  hull->optimizeConvexHull();
  // Bullet grows hulls by their margin: keep it small beside the piece's own size.
  const Vector3 size = _points.empty() ? Vector3(0.0f) : high - low;
  // A smallest side of 0.1 gives 0.005; a side of 1 would give 0.05 and is cut to 0.01, and an
  // empty hull gets the lower limit of 0.0001.
  hull->setMargin(std::clamp(0.05f * std::min({size.x, size.y, size.z}), 1e-4f, 0.01f));
  out.shape = std::move(hull);
}

void ConvexHullCollider::AppendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const {
  const TriangleMesh m = ConvexHull::Of(_points).Triangles();
  AppendLocalTriangles(m.vertices, m.indices, vertices, indices);
}

}  // namespace platform
