#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace platform {

// Triangle lists of the engine's primitive shapes, centred on the origin, in local units:
// box 1 x 1 x 1, sphere of diameter 1, capsule and cylinder of radius 0.5 and height 2 along y,
// plane 10 x 10 facing up (y), quad 1 x 1 facing -z. Triangles wind counter-clockwise seen
// from outside.
struct TriangleMesh {
  std::vector<Vector3> vertices;
  std::vector<int> indices;
};

class PrimitiveMeshes {
 public:
  static TriangleMesh Box(const Vector3& halfExtents);
  static TriangleMesh Sphere(float radius, int segments = 12);
  // axis: 0 x, 1 y, 2 z; height includes the caps.
  static TriangleMesh Capsule(float radius, float height, int axis, int segments = 12);
  static TriangleMesh Cylinder(float radius, float height, int segments = 16);
  static TriangleMesh Plane(float size);
  static TriangleMesh Quad(float size);
  // By the primitive names used in data: "box", "sphere", "capsule", "cylinder", "plane", "quad".
  static std::optional<TriangleMesh> Named(const std::string& name);
};

}  // namespace platform
