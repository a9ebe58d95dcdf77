#pragma once
#include <span>
#include <vector>

#include "platform/data/EnumNames.h"
#include "platform/math/Math.h"

namespace platform {

enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Plane, Quad, Cone };
PLATFORM_ENUM_NAMES(PrimitiveType, "Box", "Sphere", "Capsule", "Cylinder", "Plane", "Quad", "Cone")

struct MeshVertex {
  Vector3 position;
  Vector3 normal;  // one per face: the look is flat-shaded
};

// How finely round shapes are cut. What is seen large gets the full cut; what covers few pixels
// (or only casts a shadow) gets a coarser one, where the difference cannot be seen but the
// triangles still cost a software rasteriser their setup.
enum class MeshDetail { Full, Medium, Low };
inline constexpr int MESH_DETAIL_LEVELS = 3;

// Triangles of one material slot.
struct SubMesh {
  std::vector<MeshVertex> vertices;  // three a triangle
};

// The built-in low-poly meshes, centred on the origin: box, sphere and cone one unit across,
// cylinder and capsule one across and two tall, the plane a 10x10 ground facing up, the quad
// 1x1 facing -z (towards a camera that looks along +z). Cylinders, cones and capsules have a
// second material slot for their caps. Normals point out of every face.
class PrimitiveMesh {
 public:
  static const PrimitiveMesh& Get(PrimitiveType type, MeshDetail detail = MeshDetail::Full);
  // The detail for a shape whose longest side covers `pixels` on screen.
  static MeshDetail DetailForPixels(float pixels);
  std::span<const SubMesh> subMeshes() const { return _subMeshes; }
  size_t TriangleCount() const;
  // Half the size of the box around the mesh.
  Vector3 extents() const { return _extents; }

 private:
  std::vector<SubMesh> _subMeshes;
  Vector3 _extents{0.5f};
  friend class PrimitiveBuilder;
};

}  // namespace platform
