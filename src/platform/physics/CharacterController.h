#pragma once
#include "platform/physics/Collider.h"

namespace platform {

// An upright capsule moved by code: Move slides along what it meets instead of passing
// through. It applies no gravity of its own; callers add it to the motion they ask for.
// Disabled, it neither moves nor blocks anything.
class CharacterController : public Collider {
 public:
  // Moves by `motion` (world units), sliding along obstacles.
  void Move(const Vector3& motion);
  // Whether the last Move ended standing on a surface no steeper than the slope limit.
  bool isGrounded() const { return _isGrounded; }
  // The velocity of the last Move (distance actually covered over the frame time).
  const Vector3& velocity() const { return _velocity; }

  float radius() const { return _radius; }
  void SetRadius(float radius);
  float height() const { return _height; }
  void SetHeight(float height);
  float slopeLimit() const { return _slopeLimit; }
  void SetSlopeLimit(float degrees);

  void AppendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const override;

  static void Describe(Reflect<CharacterController>& r) {
    r.Base<Collider>();
    r.Field("_radius", &CharacterController::_radius);
    r.Field("_height", &CharacterController::_height);
    r.Field("_slopeLimit", &CharacterController::_slopeLimit);
    r.Field("_skinWidth", &CharacterController::_skinWidth);
  }

 protected:
  std::vector<Problem> Validate() const override;

 private:
  void BuildShape(const Vector3& scale, ShapeData& out) const override;
  bool CanAttachToBody() const override { return false; }
  bool IsKinematicCollider() const override { return true; }

  static constexpr int MAX_SLIDES = 4;

  float _radius = 0.5f;
  float _height = 2.0f;
  float _slopeLimit = 45.0f;
  float _skinWidth = 0.02f;
  bool _isGrounded = false;
  Vector3 _velocity{0.0f};
};

}  // namespace platform
