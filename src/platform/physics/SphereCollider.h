#pragma once
#include "platform/physics/Collider.h"

namespace platform {

// A sphere of `_radius` around `_center`; the largest axis of the object's scale applies.
class SphereCollider : public Collider {
 public:
  float radius() const { return _radius; }
  void SetRadius(float radius);

  void AppendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const override;

  static void Describe(Reflect<SphereCollider>& r) {
    r.Base<Collider>();
    r.Field("_radius", &SphereCollider::_radius);
  }

 protected:
  std::vector<Problem> Validate() const override;

 private:
  void BuildShape(const Vector3& scale, ShapeData& out) const override;

  float _radius = 0.5f;
};

}  // namespace platform
