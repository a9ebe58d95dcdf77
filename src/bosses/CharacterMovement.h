#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace platform {
class CharacterController;
template <class T> class Reflect;
}  // namespace platform

namespace fortfire {

// Walks and turns a capsule character at a fixed speed and keeps it pressed to the ground.
// It says it is moving for a moment after the last step, so a walk does not flicker between
// frames without one.
class CharacterMovement : public platform::Behaviour {
 public:
  static constexpr float GRAVITY = -2.0f;
  // How long after the last step the walk still counts.
  static constexpr float MOVE_HOLD_TIME = 0.1f;

  static void Describe(platform::Reflect<CharacterMovement>& r);

  void Awake() override;
  void Update() override;

  // One frame's step along `moveDirection` at the walking speed.
  void Move(const platform::Vector3& moveDirection, bool rotate);
  // The same step, but no longer than `maxDistance`: the last step onto a point stops on it.
  void MoveAtMost(const platform::Vector3& moveDirection, float maxDistance, bool rotate);
  // Eases the heading towards the horizontal part of `rotateDirection`; nothing for none.
  void Rotate(const platform::Vector3& rotateDirection);

  bool IsMoving() const { return glm::dot(_moveDirection, _moveDirection) > 0.1f; }
  const platform::Vector3& MoveDirection() const { return _moveDirection; }
  float MoveSpeed() const { return _moveSpeed; }
  platform::CharacterController* CharacterController() const { return _characterController.Get(); }

 private:
  bool ControllerEnabled() const;

  float _moveSpeed = 3.0f;
  float _rotationSpeed = 5.0f;
  float _lastTimeMove = -100.0f;
  platform::Vector3 _moveDirection{0.0f};
  platform::Ref<platform::CharacterController> _characterController;
};

}  // namespace fortfire
