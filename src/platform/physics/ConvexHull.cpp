/*
 * Builds a convex hull with Bullet's hull computer and measures or triangulates it. Of copies the
 * points to a flat array, reads back vertices and polygon faces, turns the faces outwards and
 * checks the volume; a failed check gives an empty hull. Triangles and Volume both split a face
 * into a fan around its first vertex, and Volume depends on the outward winding that Of sets up.
 */
#include "platform/physics/ConvexHull.h"

#include <LinearMath/btConvexHullComputer.h>

#include <algorithm>

#include "platform/math/MathUtils.h"

namespace platform {

ConvexHull ConvexHull::Of(const std::vector<Vector3>& points) {
  ConvexHull hull;
  if (points.size() < 4) return hull;
  for (const auto& p : points)
    if (!IsFinite(p)) return hull;
  std::vector<float> coords;
  coords.reserve(points.size() * 3);
  for (const auto& p : points) coords.insert(coords.end(), {p.x, p.y, p.z});
  btConvexHullComputer computer;
  // The stride is in bytes: three packed floats make 12. The two zeros ask for no shrinking.
  computer.compute(coords.data(), 3 * static_cast<int>(sizeof(float)), static_cast<int>(points.size()), 0, 0);
  if (computer.faces.size() < 4) return hull;
  for (int i = 0; i < computer.vertices.size(); ++i)
    hull.vertices.emplace_back(computer.vertices[i].x(), computer.vertices[i].y(), computer.vertices[i].z());
  Vector3 centre(0.0f);
  for (const auto& v : hull.vertices) centre += v;
  centre /= static_cast<float>(hull.vertices.size());
  for (int f = 0; f < computer.faces.size(); ++f) {
    std::vector<int> face;
    const btConvexHullComputer::Edge* start = &computer.edges[computer.faces[f]];
    const btConvexHullComputer::Edge* e = start;
    // Walks the face's edges until it is back at the start; the size test ends the loop even if
    // the ring does not close.
    do {
      face.push_back(e->getTargetVertex());
      e = e->getNextEdgeOfFace();
    } while (e != start && face.size() <= hull.vertices.size());
    if (face.size() < 3) continue;
    // Wind every face to face away from the middle.
    const Vector3 a = hull.vertices[static_cast<size_t>(face[0])];
    // Summing over the whole fan gives a usable normal even when the first three vertices are
    // almost in line.
    Vector3 normal(0.0f);
    for (size_t i = 1; i + 1 < face.size(); ++i)
      normal += glm::cross(hull.vertices[static_cast<size_t>(face[i])] - a,
                           hull.vertices[static_cast<size_t>(face[i + 1])] - a);
    if (glm::dot(normal, a - centre) < 0) std::reverse(face.begin(), face.end());
    hull.faces.push_back(std::move(face));
  }
  // The negated comparison rejects a NaN volume too.
  if (!(hull.Volume() > 1e-12f)) return ConvexHull{};
  return hull;
}

TriangleMesh ConvexHull::Triangles() const {
  TriangleMesh m;
  m.vertices = vertices;
  for (const auto& f : faces)
    for (size_t i = 1; i + 1 < f.size(); ++i) m.indices.insert(m.indices.end(), {f[0], f[i], f[i + 1]});
  return m;
}

float ConvexHull::Volume() const {
  // Each triangle spans a tetrahedron with the origin, of signed volume dot / 6. With outward
  // winding the parts outside the solid cancel, so a unit cube gives 1 wherever it lies.
  double v = 0;
  for (const auto& f : faces)
    for (size_t i = 1; i + 1 < f.size(); ++i)
      v += glm::dot(vertices[static_cast<size_t>(f[0])],
                    glm::cross(vertices[static_cast<size_t>(f[i])], vertices[static_cast<size_t>(f[i + 1])]));
  return static_cast<float>(v / 6.0);
}

}  // namespace platform
