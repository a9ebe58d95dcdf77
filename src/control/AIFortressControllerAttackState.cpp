/*
 * Plays the enemy's turn as coroutines started on the controller. Entering the state draws a power
 * and an angle, turns the aim to the resulting direction, waits and fires; leaving it turns the
 * aim back to the fortress's forward. Both turns share AimRoutine, which blends the aim frame by
 * frame. The fortress is looked up again after each wait, and a routine that no longer finds it
 * does nothing more.
 */
#include "control/AIFortressControllerAttackState.h"

#include <algorithm>

#include "contracts/ITarget.h"
#include "control/AIFortressController.h"
#include "effects/Extensions.h"
#include "fortress/Fortress.h"
#include "contracts/IGameState.h"
#include "platform/core/Transform.h"
#include "platform/math/MathUtils.h"
#include "platform/routine/Time.h"

namespace fortfire {

AIFortressControllerAttackState::AIFortressControllerAttackState(AIFortressController* fortressController)
    : _fortressController(fortressController) {}

Fortress* AIFortressControllerAttackState::Fortress() const {
  return _fortressController ? _fortressController->Fortress() : nullptr;
}

void AIFortressControllerAttackState::Enter() {
  if (_fortressController) _fortressController->StartRoutine(AttackRoutine());
}

void AIFortressControllerAttackState::Exit() {
  if (auto* fortress = Fortress()) _fortressController->StartRoutine(AimRoutine(fortress->transform().forward()));
}

// With toward (0, 5, 10) and 30 degrees, the height is dropped, the heading becomes (0, 0, 1) and
// the result is about (0, 0.5, 0.87).
platform::Vector3 AIFortressControllerAttackState::RaisedHeading(const platform::Vector3& toward, float angle) {
  platform::Vector3 h(toward.x, 0.0f, toward.z);
  // A target straight above or below leaves no heading, and normalizing a zero vector would give
  // NaN, so the Z axis stands in.
  if (glm::length(h) < 1e-6f) h = platform::Vector3(0, 0, 1);
  h = glm::normalize(h);
  return glm::normalize(platform::AngleAxis(angle, Extensions::GetRight(h)) * h);
}

platform::Routine AIFortressControllerAttackState::AttackRoutine() {
  auto* fortress = Fortress();
  if (!fortress) co_return;
  const float power = fortress->AttackPowerInterval().RandomValue();
  const float angle = fortress->AttackAngleInterval().RandomValue();
  ITarget* target = fortress->Target();
  const platform::Vector3 toward =
      target ? target->Position() - fortress->Position() : fortress->transform().forward();
  const platform::Vector3 direction = RaisedHeading(toward, angle);
  // The direction is fixed before aiming starts: a target that moves during the turn or the delay
  // does not change the shot.
  co_await AimRoutine(direction);
  co_await platform::WaitForSeconds(_fortressController->AttackDelay());
  if (auto* f = Fortress()) f->TryAttack(direction, power);
}

platform::Routine AIFortressControllerAttackState::AimRoutine(platform::Vector3 targetDirection) {
  auto* fortress = Fortress();
  if (!fortress) co_return;
  // A turn back requested by Exit waits here until the running attack is over, so the aim is not
  // moved during it.
  if (fortress->IsAttacks())
    // Only `this` is captured: g++ 12 destroys a co_await temporary's non-trivial captures twice.
    co_await platform::WaitWhile([this] {
      auto* f = Fortress();
      return f && f->IsAttacks();
    });
  fortress = Fortress();
  if (!fortress) co_return;
  fortress->TryStartAiming();
  const platform::Vector3 origin = fortress->AimDirection();
  float t = 0.0f;
  while (true) {
    auto* gameState = _fortressController->GameState();
    fortress = Fortress();
    if (!fortress) co_return;
    // Checked every frame, so a battle that ends in the middle of a turn snaps the aim to its end
    // as well.
    if (!gameState || !gameState->IsPlaying()) {
      fortress->SetAimDirection(targetDirection);
      co_return;
    }
    const platform::Vector3 aim = origin + (targetDirection - origin) * std::clamp(t, 0.0f, 1.0f);
    // Units turn their weapons along a unit aim; a blend of two directions is shorter.
    fortress->SetAimDirection(glm::length(aim) > 1e-6f ? glm::normalize(aim) : targetDirection);
    // With a duration of 1 second and frames of 0.25, the blend uses t = 0, 0.25, 0.5, 0.75 and 1;
    // t then reaches 1.25 and the next frame sets the exact target.
    t += platform::Time::deltaTime() / _fortressController->AimDuration();
    co_await platform::NextFrame();
    if (t > 1.0f) {
      if (auto* f = Fortress()) f->SetAimDirection(targetDirection);
      co_return;
    }
  }
}

}  // namespace fortfire
