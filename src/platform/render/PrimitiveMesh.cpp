/*
 * Builds the built-in shapes as flat-shaded triangle lists at each level of detail and hands them
 * out by reference. The first Get fills one static table with every shape at every level; later
 * calls only index it. PrimitiveBuilder puts the shapes together from small helpers that pass
 * along a point `inside` the shape. Triangle settles winding and normal from that point, so shape
 * code may list a face's corners in either direction.
 */
#include "platform/render/PrimitiveMesh.h"

#include <array>
#include <cmath>

namespace platform {

namespace {

constexpr float PI = 3.14159265358979f;

// Cuts around and pole to pole: the full cut reads as round and still looks cut.
struct Cut {
  int segments;
  // Keep this even: a capsule splits its sphere at rings / 2, which is the equator only then. With
  // 5 rings the split would fall at ring 2, 72 degrees from the pole, and the caps would not meet
  // the straight side.
  int rings;
};
// Indexed by MeshDetail, so the order must stay Full, Medium, Low.
constexpr std::array<Cut, MESH_DETAIL_LEVELS> CUTS{{{12, 8}, {8, 6}, {6, 4}}};
// Sides in pixels from which the finer cuts are drawn.
constexpr float FULL_FROM_PIXELS = 40, MEDIUM_FROM_PIXELS = 14;

// Adds a triangle with its face normal facing away from `inside`.
void Triangle(SubMesh& m, Vector3 a, Vector3 b, Vector3 c, Vector3 inside) {
  Vector3 n = glm::cross(b - a, c - a);
  const float len = glm::length(n);
  if (len < 1e-9f) return;  // degenerate (a pole): nothing to see
  n /= len;
  // A normal that points back towards `inside` is turned round, and b and c swap with it so that
  // the winding still agrees with the normal. `inside` must lie off the triangle's plane, or the
  // sign tells nothing.
  if (glm::dot(n, (a + b + c) / 3.0f - inside) < 0) {
    std::swap(b, c);
    n = -n;
  }
  m.vertices.push_back({a, n});
  m.vertices.push_back({b, n});
  m.vertices.push_back({c, n});
}

// The corners must follow the outline, since the cut runs from a to c; given crosswise, the two
// halves would overlap.
void Quad(SubMesh& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 inside) {
  Triangle(m, a, b, c, inside);
  Triangle(m, a, c, d, inside);
}

// `i` may equal `segments`, which comes back round to the first point and closes the ring. With 12
// segments, i = 3 is a quarter turn, at +z.
Vector3 Around(int i, int segments, float radius, float y) {
  const float angle = 2.0f * PI * static_cast<float>(i) / static_cast<float>(segments);
  return {std::cos(angle) * radius, y, std::sin(angle) * radius};
}

// A latitude band of a sphere of `radius` centred at `centre`, between polar angles.
void SphereBand(SubMesh& m, Vector3 centre, float radius, int ringFrom, int ringTo, Cut cut) {
  const float rings = static_cast<float>(cut.rings);
  for (int r = ringFrom; r < ringTo; ++r) {
    // Polar angles run from 0 at the top (+y) to PI at the bottom, so of 8 rings, 0 to 4 are the
    // upper half.
    const float t0 = PI * static_cast<float>(r) / rings, t1 = PI * static_cast<float>(r + 1) / rings;
    for (int s = 0; s < cut.segments; ++s) {
      auto p = [&](float theta, int seg) {
        const float phi = 2.0f * PI * static_cast<float>(seg) / static_cast<float>(cut.segments);
        return centre + radius * Vector3(std::sin(theta) * std::cos(phi), std::cos(theta),
                                         std::sin(theta) * std::sin(phi));
      };
      // In ring 0 the first two corners are both the pole, so one half of the quad has no area and
      // Triangle drops it.
      Quad(m, p(t0, s), p(t0, s + 1), p(t1, s + 1), p(t1, s), centre);
    }
  }
}

}  // namespace

class PrimitiveBuilder {
 public:
  static PrimitiveMesh Build(PrimitiveType type, Cut cut) {
    const int segments = cut.segments;
    PrimitiveMesh mesh;
    const Vector3 o(0.0f);
    switch (type) {
      case PrimitiveType::Box: {
        SubMesh m;
        for (int axis = 0; axis < 3; ++axis)
          for (float side : {-0.5f, 0.5f}) {
            // The two other axes follow in cyclic order. Opposite faces list their corners the
            // same way, and Triangle flips the one that would face inwards.
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            auto corner = [&](float a, float b) {
              Vector3 p(0.0f);
              p[axis] = side;
              p[u] = a;
              p[v] = b;
              return p;
            };
            Quad(m, corner(-0.5f, -0.5f), corner(0.5f, -0.5f), corner(0.5f, 0.5f), corner(-0.5f, 0.5f), o);
          }
        mesh._subMeshes.push_back(std::move(m));
        break;
      }
      case PrimitiveType::Sphere: {
        SubMesh m;
        SphereBand(m, o, 0.5f, 0, cut.rings, cut);
        mesh._subMeshes.push_back(std::move(m));
        break;
      }
      case PrimitiveType::Cylinder:
      case PrimitiveType::Capsule: {
        const bool capsule = type == PrimitiveType::Capsule;
        // A capsule's caps add 0.5 at each end, so both shapes reach from -1 to 1 and can share
        // the extents set below.
        const float half = capsule ? 0.5f : 1.0f;  // the straight part
        SubMesh side, caps;
        for (int s = 0; s < segments; ++s)
          Quad(side, Around(s, segments, 0.5f, -half), Around(s + 1, segments, 0.5f, -half),
               Around(s + 1, segments, 0.5f, half), Around(s, segments, 0.5f, half), o);
        if (capsule) {
          // Each half sphere is centred on an end of the straight part: the upper rings go on top,
          // the lower ones underneath.
          SphereBand(caps, {0, half, 0}, 0.5f, 0, cut.rings / 2, cut);
          SphereBand(caps, {0, -half, 0}, 0.5f, cut.rings / 2, cut.rings, cut);
        } else {
          for (float y : {-half, half})
            for (int s = 0; s < segments; ++s)
              Triangle(caps, {0, y, 0}, Around(s, segments, 0.5f, y), Around(s + 1, segments, 0.5f, y), {0, 0, 0});
        }
        // The order fixes the material slots: the side is slot 0 and the caps slot 1. The cone
        // does the same with its base.
        mesh._subMeshes.push_back(std::move(side));
        mesh._subMeshes.push_back(std::move(caps));
        mesh._extents = {0.5f, 1.0f, 0.5f};
        break;
      }
      case PrimitiveType::Cone: {
        SubMesh side, base;
        const Vector3 tip(0, 0.5f, 0), centre(0, -0.5f, 0);
        for (int s = 0; s < segments; ++s) {
          // The point on the axis at -0.1 lies within the cone, off the plane of every side face.
          // The base can use the origin, which is above it.
          Triangle(side, tip, Around(s, segments, 0.5f, -0.5f), Around(s + 1, segments, 0.5f, -0.5f), {0, -0.1f, 0});
          Triangle(base, centre, Around(s, segments, 0.5f, -0.5f), Around(s + 1, segments, 0.5f, -0.5f), {0, 0, 0});
        }
        mesh._subMeshes.push_back(std::move(side));
        mesh._subMeshes.push_back(std::move(base));
        break;
      }
      case PrimitiveType::Plane: {
        SubMesh m;
        // A flat shape has no interior, so a point below stands in for one and makes the normal
        // face up.
        Quad(m, {-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}, {0, -1, 0});
        mesh._subMeshes.push_back(std::move(m));
        mesh._extents = {5, 0, 5};
        break;
      }
      case PrimitiveType::Quad: {
        SubMesh m;
        // The point behind, at +z, turns the face towards -z.
        Quad(m, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, 1});
        mesh._subMeshes.push_back(std::move(m));
        mesh._extents = {0.5f, 0.5f, 0};
        break;
      }
    }
    return mesh;
  }
};

const PrimitiveMesh& PrimitiveMesh::Get(PrimitiveType type, MeshDetail detail) {
  // Must match the number of PrimitiveType values, which the loop casts from 0 to 6. A value added
  // to the enum without raising this would make `at` throw below.
  constexpr size_t TYPES = 7;
  // Built once, on first use, and never changed, so the returned references stay good while the
  // program runs.
  static const std::array<std::array<PrimitiveMesh, TYPES>, MESH_DETAIL_LEVELS> meshes = [] {
    std::array<std::array<PrimitiveMesh, TYPES>, MESH_DETAIL_LEVELS> all;
    for (size_t level = 0; level < all.size(); ++level)
      for (size_t i = 0; i < TYPES; ++i)
        all[level][i] = PrimitiveBuilder::Build(static_cast<PrimitiveType>(i), CUTS[level]);
    return all;
  }();
  return meshes.at(static_cast<size_t>(detail)).at(static_cast<size_t>(type));
}

MeshDetail PrimitiveMesh::DetailForPixels(float pixels) {
  // 40 pixels and up get the full cut, 14 up to 40 the medium one, and fewer the low one.
  if (!(pixels < FULL_FROM_PIXELS)) return MeshDetail::Full;  // NaN too: never too coarse
  return pixels >= MEDIUM_FROM_PIXELS ? MeshDetail::Medium : MeshDetail::Low;
}

size_t PrimitiveMesh::TriangleCount() const {
  size_t n = 0;
  for (auto& s : _subMeshes) n += s.vertices.size() / 3;
  return n;
}

}  // namespace platform
