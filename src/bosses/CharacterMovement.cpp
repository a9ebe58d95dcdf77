/*
 * Moves a character through its CharacterController and turns it towards where it walks. Move and
 * MoveAtMost take one frame's step and note its direction and time; Update adds the downward pull
 * and clears the direction once no step has come for MOVE_HOLD_TIME, which ends IsMoving. Without
 * an enabled controller there is neither step nor pull.
 */
#include "bosses/CharacterMovement.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/data/DataError.h"
#include "platform/data/Reflect.h"
#include "platform/math/MathUtils.h"
#include "platform/physics/CharacterController.h"
#include "platform/routine/Time.h"

namespace fortfire {

PLATFORM_COMPONENT(CharacterMovement);

void CharacterMovement::Describe(platform::Reflect<CharacterMovement>& r) {
  r.Field("_moveSpeed", &CharacterMovement::_moveSpeed);
  r.Field("_rotationSpeed", &CharacterMovement::_rotationSpeed);
  r.Property("IsMoving", &CharacterMovement::IsMoving);
}

void CharacterMovement::Awake() {
  // The test is a negated comparison so that NaN fails it too; isfinite then catches infinity.
  for (auto [field, value] : {std::pair{"_moveSpeed", _moveSpeed}, std::pair{"_rotationSpeed", _rotationSpeed}})
    if (!(value >= 0.0f) || !std::isfinite(value))
      throw platform::DataError(gameObject().Path(), std::string("/components/CharacterMovement/") + field,
                                "CharacterMovement of \"" + gameObject().Path() + "\": " + field +
                                    " must be a number, 0 or more");
  _characterController = GetComponent<platform::CharacterController>();
}

bool CharacterMovement::ControllerEnabled() const {
  auto* controller = _characterController.Get();
  return controller && controller->enabled();
}

void CharacterMovement::Update() {
  if (!ControllerEnabled()) return;
  // A steady sink, not a fall that gathers speed: at 0.02 s a frame it is 0.04 units down.
  _characterController->Move(platform::Vector3(0.0f, GRAVITY * platform::Time::deltaTime(), 0.0f));
  if (_moveDirection != platform::Vector3(0.0f) && platform::Time::time() - _lastTimeMove >= MOVE_HOLD_TIME)
    _moveDirection = platform::Vector3(0.0f);
}

void CharacterMovement::Move(const platform::Vector3& moveDirection, bool rotate) {
  MoveAtMost(moveDirection, platform::kInfinity, rotate);
}

void CharacterMovement::MoveAtMost(const platform::Vector3& moveDirection, float maxDistance, bool rotate) {
  if (!ControllerEnabled()) return;
  _moveDirection = moveDirection;
  platform::Vector3 step = moveDirection * _moveSpeed * platform::Time::deltaTime();
  const float length = glm::length(step);
  // Shortens the step but keeps its direction: at speed 3 and 0.02 s a unit direction gives 0.06,
  // and a limit of 0.03 halves it. A negative limit counts as 0, and the length test keeps the
  // division from meeting zero.
  if (length > maxDistance && length > 0.0f) step *= std::max(maxDistance, 0.0f) / length;
  _characterController->Move(step);
  if (rotate) Rotate(_moveDirection);
  _lastTimeMove = platform::Time::time();
}

void CharacterMovement::Rotate(const platform::Vector3& rotateDirection) {
  const platform::Vector3 flat(rotateDirection.x, 0.0f, rotateDirection.z);
  // A direction with no horizontal part has no heading, and normalizing it would divide by zero.
  if (glm::dot(flat, flat) < 1e-12f) return;
  const platform::Quaternion target = platform::LookRotation(glm::normalize(flat), platform::Vector3(0, 1, 0));
  const platform::Quaternion current = transform().rotation();
  if (current == target) return;
  // The share of the remaining turn made this frame: 5 * 0.02 = 0.1. The clamp keeps a long frame
  // from turning past the target.
  const float t = std::clamp(_rotationSpeed * platform::Time::deltaTime(), 0.0f, 1.0f);
  // The short way round: q and -q are the same turn.
  const platform::Quaternion to = glm::dot(current, target) < 0.0f ? -target : target;
  transform().SetRotation(glm::normalize(current * (1.0f - t) + to * t));
}

}  // namespace fortfire
