/*
 * Keeps the box size positive and turns it into a scaled Bullet shape or into unscaled local
 * triangles.
 */
#include "platform/physics/BoxCollider.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/math/MathUtils.h"
#include "platform/physics/BulletInternal.h"
#include "platform/physics/PrimitiveMeshes.h"

namespace platform {

PLATFORM_COMPONENT(BoxCollider);

void BoxCollider::SetSize(const Vector3& size) {
  if (!IsFinite(size) || size.x <= 0 || size.y <= 0 || size.z <= 0) {
    Log::Warning("[Physics] {0}: box size must be finite and positive, ignored", gameObject().Path());
    return;
  }
  _size = size;
  ShapeChanged();
}

std::vector<Collider::Problem> BoxCollider::Validate() const {
  if (!IsFinite(_size) || !(_size.x > 0) || !(_size.y > 0) || !(_size.z > 0))
    return {{"_size", "every side of the box must be above zero"}};
  return {};
}

void BoxCollider::BuildShape(const Vector3& scale, ShapeData& out) const {
  // Bullet takes half sides: size 2 at scale 3 gives 3. The lower bound keeps a box flattened by
  // its scale from having no thickness.
  const Vector3 half = glm::max(_size * scale * 0.5f, Vector3(1e-4f));
  auto box = std::make_unique<btBoxShape>(ToBt(half));
  // Thin boxes get a smaller margin, so it stays well inside them: a smallest half side of 0.05
  // gives 0.01 instead of 0.04.
  box->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
  out.shape = std::move(box);
}

void BoxCollider::AppendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const {
  const TriangleMesh m = PrimitiveMeshes::Box(_size * 0.5f);
  AppendLocalTriangles(m.vertices, m.indices, vertices, indices);
}

}  // namespace platform
