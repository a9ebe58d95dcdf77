#pragma once
#include "platform/physics/Collider.h"

namespace platform {

// A box of `_size` around `_center`, in the object's local units.
class BoxCollider : public Collider {
 public:
  const Vector3& size() const { return _size; }
  void SetSize(const Vector3& size);

  void AppendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const override;

  static void Describe(Reflect<BoxCollider>& r) {
    r.Base<Collider>();
    r.Field("_size", &BoxCollider::_size);
  }

 protected:
  std::vector<Problem> Validate() const override;

 private:
  void BuildShape(const Vector3& scale, ShapeData& out) const override;

  Vector3 _size{1.0f};
};

}  // namespace platform
