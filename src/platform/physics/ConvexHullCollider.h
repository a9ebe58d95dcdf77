#pragma once
#include "platform/physics/Collider.h"

namespace platform {

// The convex hull of `_points` (local units, around `_center`): a shape that dynamic bodies
// can carry, unlike a triangle mesh. Broken pieces use it.
class ConvexHullCollider : public Collider {
 public:
  const std::vector<Vector3>& points() const { return _points; }
  // Ignored, with a warning, when the points hold no volume.
  void SetPoints(std::vector<Vector3> points);

  void AppendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const override;

  static void Describe(Reflect<ConvexHullCollider>& r) {
    r.Base<Collider>();
    r.Field("_points", &ConvexHullCollider::_points);
  }

 protected:
  std::vector<Problem> Validate() const override;

 private:
  void BuildShape(const Vector3& scale, ShapeData& out) const override;

  std::vector<Vector3> _points;
};

}  // namespace platform
