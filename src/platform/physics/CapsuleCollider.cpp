/*
 * Checks the capsule's radius, height and direction and derives two forms from them: a Bullet
 * shape with the object's scale worked in, and a triangle mesh in local units. Each setter rejects
 * a bad value, keeps the old one and reports a shape change only after storing.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/physics/BulletInternal.h"
#include "platform/physics/PrimitiveMeshes.h"

namespace platform {

PLATFORM_COMPONENT(CapsuleCollider);

void CapsuleCollider::SetRadius(float radius) {
  if (!std::isfinite(radius) || radius <= 0) {
    Log::Warning("[Physics] {0}: capsule radius must be finite and positive, ignored", gameObject().Path());
    return;
  }
  _radius = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  if (!std::isfinite(height) || height <= 0) {
    Log::Warning("[Physics] {0}: capsule height must be finite and positive, ignored", gameObject().Path());
    return;
  }
  _height = height;
  ShapeChanged();
}

// The direction doubles as an index into the scale vector in BuildShape, so nothing outside 0 to 2
// may be stored.
void CapsuleCollider::SetDirection(int direction) {
  if (direction < 0 || direction > 2) {
    Log::Warning("[Physics] {0}: capsule direction must be 0, 1 or 2, ignored", gameObject().Path());
    return;
  }
  _direction = direction;
  ShapeChanged();
}

std::vector<Collider::Problem> CapsuleCollider::Validate() const {
  // Problems are collected, not returned at the first one, so a single call can report all three
  // fields.
  std::vector<Problem> p;
  if (!std::isfinite(_radius) || !(_radius > 0)) p.push_back({"_radius", "the radius must be above zero"});
  if (!std::isfinite(_height) || !(_height > 0)) p.push_back({"_height", "the height must be above zero"});
  if (_direction < 0 || _direction > 2) p.push_back({"_direction", "the direction must be 0 (x), 1 (y) or 2 (z)"});
  return p;
}

void CapsuleCollider::BuildShape(const Vector3& scale, ShapeData& out) const {
  const int axis = _direction;
  const float along = scale[axis];
  // A capsule's cross-section has to stay round, so the larger of the two sideways scales applies
  // to both. For axis 2 the indices wrap to 0 and 1.
  const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
  const float r = std::max(1e-4f, _radius * across);
  // Bullet's height leaves out the caps: height 2 with radius 0.5 gives a straight part of 1. When
  // the caps alone exceed the height, it becomes 0 and the shape is a sphere.
  const float straight = std::max(0.0f, _height * along - 2 * r);
  if (axis == 0) {
    out.shape = std::make_unique<btCapsuleShapeX>(r, straight);
  } else if (axis == 2) {
    out.shape = std::make_unique<btCapsuleShapeZ>(r, straight);
  } else {
    out.shape = std::make_unique<btCapsuleShape>(r, straight);
  }
}

void CapsuleCollider::AppendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const {
  const TriangleMesh m = PrimitiveMeshes::Capsule(_radius, _height, _direction);
  AppendLocalTriangles(m.vertices, m.indices, vertices, indices);
}

}  // namespace platform
