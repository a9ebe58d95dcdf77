/*
 * Declares a capsule collider whose dimensions change through checked setters and reach the
 * physics world through BuildShape.
 */
#pragma once
#include "platform/physics/Collider.h"

namespace platform {

// A capsule of `_radius` whose `_height` (caps included) runs along `_direction`
// (0 = x, 1 = y, 2 = z), around `_center`.
class CapsuleCollider : public Collider {
 public:
  float radius() const { return _radius; }
  void SetRadius(float radius);
  float height() const { return _height; }
  void SetHeight(float height);
  int direction() const { return _direction; }
  void SetDirection(int direction);

  void AppendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const override;

  // The fields are registered directly, so values written this way bypass the setters' checks;
  // Validate tests the same limits.
  static void Describe(Reflect<CapsuleCollider>& r) {
    r.Base<Collider>();
    r.Field("_radius", &CapsuleCollider::_radius);
    r.Field("_height", &CapsuleCollider::_height);
    r.Field("_direction", &CapsuleCollider::_direction);
  }

 protected:
  std::vector<Problem> Validate() const override;

 private:
  void BuildShape(const Vector3& scale, ShapeData& out) const override;

  float _radius = 0.5f;
  // With the default radius of 0.5, this leaves a straight part of 1 between the caps.
  float _height = 2.0f;
  int _direction = 1;
};

}  // namespace platform
