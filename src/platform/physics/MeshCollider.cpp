/*
 * A triangle mesh collider fed from one of two sources, a named primitive or its own vertex and
 * index lists. A non-empty _mesh wins when both are set, and LocalTriangles picks the source for
 * BuildShape and AppendTriangles alike. The setters check their input before storing anything, so
 * a refused call leaves the old shape in place; Validate applies the same checks to the stored
 * fields.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/math/MathUtils.h"
#include "platform/physics/BulletInternal.h"
#include "platform/physics/PrimitiveMeshes.h"

namespace platform {

PLATFORM_COMPONENT(MeshCollider);

namespace {
// Returns the first problem as text, or an empty string when there is none. The index range
// matters because BuildShape looks up vertices without a check of its own.
std::string CheckTriangles(const std::vector<Vector3>& vertices, const std::vector<int>& indices) {
  if (indices.empty() || indices.size() % 3 != 0) return "the indices must list whole triangles (three per triangle)";
  for (int i : indices)
    if (i < 0 || i >= static_cast<int>(vertices.size()))
      return "index " + std::to_string(i) + " is not one of the " + std::to_string(vertices.size()) + " vertices";
  for (const auto& v : vertices)
    if (!IsFinite(v)) return "every vertex must be finite";
  return "";
}
}  // namespace

void MeshCollider::SetMesh(std::string primitiveName) {
  if (!PrimitiveMeshes::Named(primitiveName)) {
    Log::Warning("[Physics] {0}: no primitive mesh \"{1}\", ignored", gameObject().Path(), primitiveName);
    return;
  }
  _mesh = std::move(primitiveName);
  ShapeChanged();
}

void MeshCollider::SetTriangles(std::vector<Vector3> vertices, std::vector<int> indices) {
  if (auto problem = CheckTriangles(vertices, indices); !problem.empty()) {
    Log::Warning("[Physics] {0}: {1}, ignored", gameObject().Path(), problem);
    return;
  }
  // The name must go, or LocalTriangles would keep using the primitive over these lists.
  _mesh.clear();
  _vertices = std::move(vertices);
  _indices = std::move(indices);
  ShapeChanged();
}

std::vector<Collider::Problem> MeshCollider::Validate() const {
  if (!_mesh.empty()) {
    if (!PrimitiveMeshes::Named(_mesh))
      return {{"_mesh", "no primitive mesh \"" + _mesh + "\" (box, sphere, capsule, cylinder, plane, quad)"}};
    return {};
  }
  if (_vertices.empty() && _indices.empty()) return {{"_mesh", "give a primitive name or vertices and indices"}};
  if (auto problem = CheckTriangles(_vertices, _indices); !problem.empty()) return {{"_indices", problem}};
  return {};
}

// Replaces the contents of both outputs. With a name that finds no primitive they are left
// untouched; the listed triangles do not step in.
void MeshCollider::LocalTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const {
  if (!_mesh.empty()) {
    if (auto m = PrimitiveMeshes::Named(_mesh)) {
      vertices = std::move(m->vertices);
      indices = std::move(m->indices);
    }
    return;
  }
  vertices = _vertices;
  indices = _indices;
}

void MeshCollider::BuildShape(const Vector3& scale, ShapeData& out) const {
  std::vector<Vector3> v;
  std::vector<int> idx;
  LocalTriangles(v, idx);
  auto mesh = std::make_unique<btTriangleMesh>();
  for (size_t i = 0; i + 2 < idx.size(); i += 3)
    mesh->addTriangle(ToBt(v[static_cast<size_t>(idx[i])] * scale), ToBt(v[static_cast<size_t>(idx[i + 1])] * scale),
                      ToBt(v[static_cast<size_t>(idx[i + 2])] * scale));
  if (mesh->getNumTriangles() == 0) {
    // A collider that holds nothing: a tiny box keeps the world consistent.
    out.shape = std::make_unique<btBoxShape>(btVector3(1e-4f, 1e-4f, 1e-4f));
    return;
  }
  // The shape keeps a pointer to the mesh, not a copy, so the mesh is handed over in out as well
  // and must outlive the shape.
  out.shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
  out.mesh = std::move(mesh);
}

void MeshCollider::AppendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const {
  std::vector<Vector3> v;
  std::vector<int> idx;
  LocalTriangles(v, idx);
  AppendLocalTriangles(v, idx, vertices, indices);
}

}  // namespace platform
