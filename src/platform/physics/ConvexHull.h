#pragma once
#include <vector>

#include "platform/math/Math.h"
#include "platform/physics/PrimitiveMeshes.h"

namespace platform {

// The smallest convex solid around a set of points, as polygon faces wound counter-clockwise
// seen from outside. Empty when the points hold no volume (fewer than four, or all in a plane).
struct ConvexHull {
  std::vector<Vector3> vertices;
  std::vector<std::vector<int>> faces;  // vertex indices of each face

  static ConvexHull Of(const std::vector<Vector3>& points);
  bool empty() const { return faces.empty(); }
  // Fans of the faces.
  TriangleMesh Triangles() const;
  float Volume() const;
};

}  // namespace platform
