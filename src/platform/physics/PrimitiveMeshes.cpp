/*
 * Builds indexed triangle meshes for basic shapes from their dimensions. Named turns a primitive's
 * name into fixed sizes and calls the matching builder, while Sphere and Capsule share
 * StretchedSphere. The builders pass face corners to AddQuad in an order that makes the winding
 * face outward, so swapping two corners turns a face inside out. No state is kept between calls.
 */
#include "platform/physics/PrimitiveMeshes.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr float kPi = 3.14159265358979f;

// Corners go round the edge of the face and the cut runs from a to c: 0, 2, 3, 1 gives the
// triangles 0 2 3 and 0 3 1.
void AddQuad(TriangleMesh& m, int a, int b, int c, int d) {
  m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

// A sphere split at the equator and pushed apart by `stretch` along y (a capsule when > 0).
TriangleMesh StretchedSphere(float radius, float stretch, int segments) {
  TriangleMesh m;
  // With 12 segments this gives rings 0 to 6, ring 3 being the equator.
  const int rings = std::max(2, segments / 2);
  const int ringsHalf = rings / 2;
  for (int r = 0; r <= rings; ++r) {
    const float phi = kPi * static_cast<float>(r) / static_cast<float>(rings);
    const float y = std::cos(phi) * radius + (r <= ringsHalf ? stretch : -stretch);
    const float ring = std::sin(phi) * radius;
    for (int s = 0; s < segments; ++s) {
      const float theta = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
      m.vertices.emplace_back(ring * std::cos(theta), y, ring * std::sin(theta));
    }
    if (r == ringsHalf && stretch > 0) {
      // Duplicate the equator for the straight part.
      for (int s = 0; s < segments; ++s) {
        const float theta = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
        m.vertices.emplace_back(ring * std::cos(theta), y - 2 * stretch, ring * std::sin(theta));
      }
    }
  }
  // Counted from the vertices because stretching adds a ring: with 12 segments a sphere has 7 and
  // a capsule 8.
  const int ringCount = static_cast<int>(m.vertices.size()) / segments;
  for (int r = 0; r + 1 < ringCount; ++r)
    for (int s = 0; s < segments; ++s) {
      const int s1 = (s + 1) % segments;
      // The end rings shrink to a point, so one triangle of each quad there has practically no
      // area.
      AddQuad(m, r * segments + s, r * segments + s1, (r + 1) * segments + s1, (r + 1) * segments + s);
    }
  return m;
}
}  // namespace

TriangleMesh PrimitiveMeshes::Box(const Vector3& h) {
  TriangleMesh m;
  // The bits of i choose the signs of x, y and z: corner 5 is +x, -y, +z. The faces below rely on
  // this numbering.
  for (int i = 0; i < 8; ++i)
    m.vertices.emplace_back((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
  AddQuad(m, 0, 2, 3, 1);  // -z
  AddQuad(m, 4, 5, 7, 6);  // +z
  AddQuad(m, 0, 4, 6, 2);  // -x
  AddQuad(m, 1, 3, 7, 5);  // +x
  AddQuad(m, 0, 1, 5, 4);  // -y
  AddQuad(m, 2, 6, 7, 3);  // +y
  return m;
}

TriangleMesh PrimitiveMeshes::Sphere(float radius, int segments) { return StretchedSphere(radius, 0, segments); }

TriangleMesh PrimitiveMeshes::Capsule(float radius, float height, int axis, int segments) {
  // The stretch is half the straight part: radius 0.5 and height 2 give 0.5. A height below the
  // diameter gives a plain sphere.
  TriangleMesh m = StretchedSphere(radius, std::max(0.0f, height * 0.5f - radius), segments);
  // Both cases are true rotations, not mere swaps of axes, which would mirror the mesh and reverse
  // its winding.
  if (axis == 0)
    for (auto& v : m.vertices) v = Vector3(v.y, -v.x, v.z);
  else if (axis == 2)
    for (auto& v : m.vertices) v = Vector3(v.x, -v.z, v.y);
  return m;
}

TriangleMesh PrimitiveMeshes::Cylinder(float radius, float height, int segments) {
  TriangleMesh m;
  const float h = height * 0.5f;
  for (int s = 0; s < segments; ++s) {
    const float theta = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
    m.vertices.emplace_back(radius * std::cos(theta), h, radius * std::sin(theta));
    m.vertices.emplace_back(radius * std::cos(theta), -h, radius * std::sin(theta));
  }
  const int top = static_cast<int>(m.vertices.size());
  m.vertices.emplace_back(0, h, 0);
  m.vertices.emplace_back(0, -h, 0);
  for (int s = 0; s < segments; ++s) {
    // Rim vertices alternate top and bottom, so a + 1 lies below a; the modulo joins the last side
    // to the first.
    const int a = 2 * s, b = 2 * ((s + 1) % segments);
    AddQuad(m, a, b, b + 1, a + 1);
    m.indices.insert(m.indices.end(), {top, b, a, top + 1, a + 1, b + 1});
  }
  return m;
}

TriangleMesh PrimitiveMeshes::Plane(float size) {
  TriangleMesh m;
  const float h = size * 0.5f;
  m.vertices = {{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}};
  AddQuad(m, 0, 3, 2, 1);
  return m;
}

TriangleMesh PrimitiveMeshes::Quad(float size) {
  TriangleMesh m;
  const float h = size * 0.5f;
  m.vertices = {{-h, -h, 0}, {h, -h, 0}, {h, h, 0}, {-h, h, 0}};
  AddQuad(m, 0, 3, 2, 1);
  return m;
}

std::optional<TriangleMesh> PrimitiveMeshes::Named(const std::string& name) {
  if (name == "box" || name == "cube") return Box(Vector3(0.5f));
  if (name == "sphere") return Sphere(0.5f);
  if (name == "capsule") return Capsule(0.5f, 2.0f, 1);
  if (name == "cylinder") return Cylinder(0.5f, 2.0f);
  if (name == "plane") return Plane(10.0f);
  if (name == "quad") return Quad(1.0f);
  return std::nullopt;
}

}  // namespace platform
