#pragma once
#include <string>

#include "platform/physics/Collider.h"

namespace platform {

// A static triangle mesh: a primitive by name (`_mesh`: "box", "plane", ...) or the triangles
// given by `_vertices` and `_indices` (three per triangle). It never moves with a Rigidbody;
// it follows its own transform like any static collider.
class MeshCollider : public Collider {
 public:
  const std::string& mesh() const { return _mesh; }
  void SetMesh(std::string primitiveName);
  void SetTriangles(std::vector<Vector3> vertices, std::vector<int> indices);

  void AppendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const override;

  static void Describe(Reflect<MeshCollider>& r) {
    r.Base<Collider>();
    r.Field("_mesh", &MeshCollider::_mesh);
    r.Field("_vertices", &MeshCollider::_vertices);
    r.Field("_indices", &MeshCollider::_indices);
  }

 protected:
  std::vector<Problem> Validate() const override;

 private:
  void BuildShape(const Vector3& scale, ShapeData& out) const override;
  bool CanAttachToBody() const override { return false; }

  // The triangles in local units (the named primitive, or the listed ones).
  void LocalTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const;

  std::string _mesh;
  std::vector<Vector3> _vertices;
  std::vector<int> _indices;
};

}  // namespace platform
