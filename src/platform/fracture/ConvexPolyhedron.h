#pragma once
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/MeshData.h"

namespace platform {

// A convex solid as polygon faces, each wound counter-clockwise seen from outside and tagged
// with the material slot it is drawn with. Cutting one along a plane gives two, the cut face
// closing each.
class ConvexPolyhedron {
 public:
  struct Face {
    std::vector<Vector3> points;
    Vector3 normal{0.0f};  // outward, length 1
    int slot = 0;
  };

  ConvexPolyhedron() = default;
  // A box of `size` centred on the origin.
  static ConvexPolyhedron Box(const Vector3& size);
  // From triangles (three positions each, counter-clockwise seen from outside) and the slot of
  // each. Empty when the triangles do not close a convex solid.
  static ConvexPolyhedron FromTriangles(const std::vector<Vector3>& corners, const std::vector<int>& slots);

  const std::vector<Face>& faces() const { return _faces; }
  bool empty() const { return _faces.empty(); }
  float Volume() const;
  Vector3 Centroid() const;
  // Every corner once.
  std::vector<Vector3> Vertices() const;
  // Half the size of the box around it, and its middle.
  Vector3 Extents() const;
  Vector3 BoundsCenter() const;

  // Cuts along the plane through `point` with `normal`: `below` is the part the normal points
  // away from. The cut faces are drawn with `cutSlot`. False, leaving both untouched, when the
  // plane misses the solid or only grazes it.
  [[nodiscard]] bool Split(const Vector3& point, const Vector3& normal, int cutSlot, ConvexPolyhedron& below,
                           ConvexPolyhedron& above) const;

  // Flat-shaded triangles with positions relative to `origin`, grouped by slot; `slotCount`
  // slots (at least one more than the highest slot used).
  MeshData ToMesh(const Vector3& origin, int slotCount) const;

 private:
  void AddFace(std::vector<Vector3> points, int slot);
  std::vector<Face> _faces;
};

}  // namespace platform
