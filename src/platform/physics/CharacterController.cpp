/*
 * Moves an upright capsule by sweeping it through the physics world and sliding along what it
 * hits. Move works on the capsule's centre, applies the total offset to the transform once at the
 * end, then derives the velocity and updates the collider's pose in the world. Grounding is worked
 * out afresh in each Move that gets past its early checks.
 */
#include "platform/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/math/MathUtils.h"
#include "platform/physics/BulletInternal.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PrimitiveMeshes.h"
#include "platform/routine/Time.h"

namespace platform {

PLATFORM_COMPONENT(CharacterController);

std::vector<Collider::Problem> CharacterController::Validate() const {
  std::vector<Problem> p;
  if (!std::isfinite(_radius) || !(_radius > 0)) p.push_back({"_radius", "the radius must be above zero"});
  if (!std::isfinite(_height) || !(_height > 0)) p.push_back({"_height", "the height must be above zero"});
  if (!std::isfinite(_skinWidth) || _skinWidth < 0) p.push_back({"_skinWidth", "the skin width must not be negative"});
  return p;
}

void CharacterController::SetRadius(float radius) {
  if (!std::isfinite(radius) || radius <= 0) {
    Log::Warning("[Physics] {0}: controller radius must be finite and positive, ignored", gameObject().Path());
    return;
  }
  _radius = radius;
  ShapeChanged();
}

void CharacterController::SetHeight(float height) {
  if (!std::isfinite(height) || height <= 0) {
    Log::Warning("[Physics] {0}: controller height must be finite and positive, ignored", gameObject().Path());
    return;
  }
  _height = height;
  ShapeChanged();
}

void CharacterController::SetSlopeLimit(float degrees) {
  if (!std::isfinite(degrees)) return;
  // Needs no ShapeChanged, because the limit affects only the ground test in Move and not the
  // capsule.
  _slopeLimit = std::clamp(degrees, 0.0f, 90.0f);
}

void CharacterController::BuildShape(const Vector3& scale, ShapeData& out) const {
  const float across = std::max(scale.x, scale.z);
  const float r = std::max(1e-4f, _radius * across);
  out.shape = std::make_unique<btCapsuleShape>(r, std::max(0.0f, _height * scale.y - 2 * r));
}

void CharacterController::AppendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const {
  const TriangleMesh m = PrimitiveMeshes::Capsule(_radius, _height, 1);
  AppendLocalTriangles(m.vertices, m.indices, vertices, indices);
}

void CharacterController::Move(const Vector3& motion) {
  if (!IsFinite(motion)) {
    Log::Warning("[Physics] {0}: character motion must be finite, ignored", gameObject().Path());
    return;
  }
  PhysicsWorld* world = PhysicsWorld::Current();
  if (!isActiveAndEnabled() || !world) return;
  const Vector3 scale = glm::abs(transform().lossyScale());
  // The swept capsule must be scaled the same way as in BuildShape, or the character would collide
  // with a different size than the one others meet.
  const float r = _radius * std::max(scale.x, scale.z);
  const float h = _height * scale.y;
  // The small allowance lets a slope exactly at the limit count as ground despite rounding.
  const float groundCos = std::cos(glm::radians(_slopeLimit)) - 1e-4f;
  const Vector3 start = WorldCenter();
  Vector3 center = start;
  Vector3 remaining = motion;
  _isGrounded = false;
  for (int i = 0; i < MAX_SLIDES; ++i) {
    const float length = glm::length(remaining);
    // A motion of zero sweeps nothing, so _isGrounded stays false; standing is only detected when
    // the motion runs into the ground.
    if (length < 1e-6f) break;
    const Vector3 dir = remaining / length;
    RaycastHit hit;
    if (!world->SweepCapsule(*this, r, h, center, center + remaining, hit)) {
      center += remaining;
      break;
    }
    // Stops short of the surface by the skin width: a hit at 0.5 with skin 0.02 allows 0.48. A hit
    // closer than the skin gives 0, never a step backwards.
    const float travel = std::max(0.0f, hit.distance - _skinWidth);
    center += dir * travel;
    if (hit.normal.y >= groundCos) _isGrounded = true;
    // Slide: what is left of the motion, without the part that pushes into the surface.
    Vector3 left = remaining - dir * travel;
    // On a floor with normal (0, 1, 0), a rest of (1, -1, 0) becomes (1, 0, 0). Whatever remains
    // after MAX_SLIDES passes is dropped.
    left = ProjectOnPlane(left, hit.normal);
    remaining = left;
  }
  const Vector3 moved = center - start;
  // Added as an offset because the capsule's centre need not coincide with the transform's
  // position.
  transform().SetPosition(transform().position() + moved);
  const float dt = Time::deltaTime();
  _velocity = dt > 0 ? moved / dt : Vector3(0.0f);
  world->UpdateColliderPose(*this);
}

}  // namespace platform
