/*
 * Runs the slingshot aim of an ordinary turn: a pull or held keys set elevation and power, a
 * preview trajectory follows, and a release or Fire shoots. Both inputs start with StartAiming,
 * which saves what a cancel must restore, and _byKeys tells which of them owns the aim. Update
 * gets the pull from CurrentPull, turns it into a direction within the fortress's angle limits and
 * a power, and stores both in _attackDirection and _attackPower. TryAttack fires those stored
 * values, while CancelAim puts the earlier aim back; both first clear the display through EndAim.
 */
#include "control/PlayerFortressControllerDefaultAttackState.h"

#include <algorithm>
#include <cmath>

#include "ballistics/TrajectoryRenderer.h"
#include "contracts/IBattleCamera.h"
#include "contracts/IToggle.h"
#include "control/GameActions.h"
#include "control/InputHandler.h"
#include "control/PlayerFortressController.h"
#include "control/IAimDisplays.h"
#include "fortress/Fortress.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/math/MathUtils.h"
#include "platform/routine/Time.h"

namespace fortfire {

PlayerFortressControllerDefaultAttackState::PlayerFortressControllerDefaultAttackState(
    PlayerFortressController* fortressController)
    : _fortressController(fortressController) {}

Fortress* PlayerFortressControllerDefaultAttackState::Fortress() const {
  return _fortressController ? _fortressController->Fortress() : nullptr;
}

void PlayerFortressControllerDefaultAttackState::Enter() {
  auto* input = _fortressController ? _fortressController->InputHandler() : nullptr;
  // A second Enter must not subscribe again, or each event would be handled twice.
  if (!input || _subscribed) return;
  _pressToken = input->OnPressedEvent.Subscribe(*_fortressController, [this] { StartAiming(); });
  _releaseToken = input->OnReleasedEvent.Subscribe(*_fortressController, [this] { TryAttack(); });
  _cancelToken = input->OnCancelledEvent.Subscribe(*_fortressController, [this] { CancelAim(); });
  _subscribed = true;
}

void PlayerFortressControllerDefaultAttackState::Exit() {
  auto* input = _fortressController ? _fortressController->InputHandler() : nullptr;
  if (input && _subscribed) {
    input->OnPressedEvent.Unsubscribe(_pressToken);
    input->OnReleasedEvent.Unsubscribe(_releaseToken);
    input->OnCancelledEvent.Unsubscribe(_cancelToken);
  }
  _subscribed = false;
  // A turn taken away mid-pull leaves no preview and no widened view behind.
  if (_isAiming) {
    if (auto* fortress = Fortress())
      if (auto* preview = fortress->CurrentTrajectoryRenderer()) preview->TryDestroyDots();
    if (auto* camera = _fortressController ? _fortressController->CameraController() : nullptr) camera->ResetFOV();
  }
  _isAiming = false;
}

void PlayerFortressControllerDefaultAttackState::StartAiming() {
  auto* fortress = Fortress();
  if (!fortress) return;
  if (auto* display = _fortressController->AttackParametersDisplay()) display->TryShow(true);
  // These copies have to be taken before the lines below overwrite the fortress's trajectory and
  // before Update changes its aim direction.
  _aimBeforePull = fortress->AimDirection();
  _trajectoryBeforePull = fortress->CurrentAttackTrajectory();
  _keyAngleBeforePull = _keyAngle;
  _keyPowerBeforePull = _keyPower;
  _keyAimSetBeforePull = _keyAimSet;
  _attackPower = fortress->AttackPowerInterval().MinValue();
  const platform::Vector3 f = fortress->transform().forward();
  const platform::Vector3 r = fortress->transform().right();
  const Range& angles = fortress->AttackAngleInterval();
  // Turning about the negated right axis makes positive degrees lift the vector: with forward (0,
  // 0, 1) and right (1, 0, 0), 90 degrees gives (0, 1, 0).
  auto raised = [&](float degrees) { return platform::AngleAxis(degrees, -r) * f; };
  _maxAngleVector = raised(angles.MaxValue());
  _minAngleVector = raised(angles.MinValue());
  _middleAngleVector = raised((angles.MinValue() + angles.MaxValue()) * 0.5f);
  _attackDirection = _middleAngleVector;
  // CurrentPull overwrites a component only when the new one is not negative, so without this
  // reset the last pull's length could leak into this one.
  clampedDragDirection = platform::Vector3(0.0f);
  // With no trajectory stored, the first Update is certain to build and draw one.
  fortress->SetCurrentAttackTrajectory(std::nullopt);
  fortress->TryStartAiming();
  _isAiming = true;
  // ReadKeys sets this to true after its own call. A pointer press during a key aim also comes
  // through here and so takes the aim over.
  _byKeys = false;
}

void PlayerFortressControllerDefaultAttackState::ReadKeys(bool& fire) {
  fire = false;
  auto* fortress = Fortress();
  auto* input = _fortressController ? _fortressController->InputHandler() : nullptr;
  // Whatever holds the pointer back (a tutorial step, a cut-scene) holds the keys back too.
  if (!fortress || (input && input->IsBlocked())) return;
  // Only for aims held by keys; a pointer's pull is called off through the input handler's cancel
  // event.
  if (_isAiming && _byKeys && platform::Input::WasBackPressedThisFrame()) {
    CancelAim();
    return;
  }
  if (GameActions::TryTake(GameAction::CycleAid))
    if (IToggle* aid = _fortressController->AimingAid()) aid->SetActive(!aid->Active());
  const platform::Vector2 adjust = GameActions::AimAdjust();
  // Read ahead of the pointer check, so a Fire during a pull is dropped by the return below.
  const bool fireAsked = GameActions::TryTake(GameAction::Fire);
  if (input && input->IsPressed()) return;  // the pointer's pull has the aim
  if (!_isAiming) {
    if (adjust == platform::Vector2(0.0f) && !fireAsked) return;
    StartAiming();
    _byKeys = true;
  }
  if (!_byKeys) return;
  const Range& angles = fortress->AttackAngleInterval();
  // Only the first key aim starts from the middle angle and half power. Later ones go on from the
  // values last held, so Fire pressed alone repeats the previous key shot.
  if (!_keyAimSet) {
    _keyAngle = (angles.MinValue() + angles.MaxValue()) * 0.5f;
    _keyPower = 0.5f;
    _keyAimSet = true;
  }
  const float dt = platform::Time::deltaTime();
  // Both speeds are per second: at 40 degrees and 0.5 power, a 0.02 second frame with the input
  // fully pushed adds 0.8 degrees and 0.01 power.
  _keyAngle = angles.Clamp(_keyAngle + adjust.y * _fortressController->KeyAimAngleSpeed() * dt);
  _keyPower = std::clamp(_keyPower + adjust.x * _fortressController->KeyAimPowerSpeed() * dt, 0.0f, 1.0f);
  fire = fireAsked;
}

// Gives the pull, whose direction sets the elevation, and the power as a share from 0 to 1. For
// the pointer, the share is the pull's length over the full-power length: with 300 as full, (90,
// 120) has length 150 and gives 0.5.
void PlayerFortressControllerDefaultAttackState::CurrentPull(platform::Vector3& pull, float& power) {
  if (_byKeys) {
    // A unit pull at the held elevation: its direction is all the aim below reads of it.
    const float radians = glm::radians(_keyAngle);
    pull = platform::Vector3(std::cos(radians), std::sin(radians), 0.0f);
    power = _keyPower;
    return;
  }
  auto* input = _fortressController->InputHandler();
  pull = input ? input->DragDelta() : platform::Vector3(0.0f);
  // A component that turns negative leaves its last value standing, so it affects the direction
  // through pull but not the power.
  if (pull.x >= 0.0f) clampedDragDirection.x = pull.x;
  if (pull.y >= 0.0f) clampedDragDirection.y = pull.y;
  power = std::clamp(glm::length(clampedDragDirection) / _fortressController->MaxPowerDragLength(), 0.0f, 1.0f);
}

void PlayerFortressControllerDefaultAttackState::Update() {
  bool fire = false;
  ReadKeys(fire);
  auto* fortress = Fortress();
  // The keys are read before this check because they may have just started the aim, or called it
  // off.
  if (!_isAiming || !fortress) return;
  platform::Vector3 d;
  float t = 0.0f;
  CurrentPull(d, t);
  const Range& power = fortress->AttackPowerInterval();
  _attackPower = platform::Lerp(power.MinValue(), power.MaxValue(), t);

  const platform::Vector3 f = fortress->transform().forward();
  const float len = glm::length(platform::Vector3(d.x, d.y, 0.0f));
  if (len > 0.0f) {
    const platform::Vector3 n(d.x / len, d.y / len, 0.0f);
    // The pull's sideways part only sets how flat the shot is; the heading stays the fortress's
    // own, whichever side the pull goes to. A pull of (30, 40) has n = (0.6, 0.8), which with
    // forward (0, 0, 1) gives (0, 0.8, 0.6), about 53 degrees up.
    _attackDirection = glm::normalize(platform::Vector3(f.x, 0.0f, f.z)) * std::abs(n.x) + platform::Vector3(0, n.y, 0);
  } else {
    _attackDirection = _middleAngleVector;
  }
  const Range& angles = fortress->AttackAngleInterval();
  float a = platform::Angle(_attackDirection, f);
  // The angle comes without a sign, so a downward direction is made negative here for the
  // comparison with the limits.
  if (_attackDirection.y < 0.0f) a = -a;
  if (a > angles.MaxValue()) {
    // Past a limit, the vector prepared in StartAiming is used, so direction and displayed angle
    // agree.
    _attackDirection = _maxAngleVector;
    a = angles.MaxValue();
  } else if (a < angles.MinValue()) {
    _attackDirection = _minAngleVector;
    a = angles.MinValue();
  }
  fortress->SetAimDirection(_attackDirection);

  const auto& current = fortress->CurrentAttackTrajectory();
  // An aim held still gives exactly the same values again, so the trajectory is not rebuilt and
  // redrawn every frame.
  if (!current || current->Speed() != _attackPower || current->Direction() != _attackDirection) {
    fortress->SetCurrentAttackTrajectory(Trajectory(fortress->TrajectorySourcePoint(), _attackDirection, _attackPower,
                                                    fortress->HitLayers(), 150, 0.1f));
    if (auto* preview = fortress->CurrentTrajectoryRenderer())
      preview->DrawTrajectory(*fortress->CurrentAttackTrajectory());
    // Where the pull would land stays in view while the player pulls.
    if (auto* camera = _fortressController->CameraController()) {
      const auto& points = fortress->CurrentAttackTrajectory()->Points();
      if (!points.empty()) camera->KeepAimEndInView(points.back());
    }
  }

  if (auto* camera = _fortressController->CameraController())
    camera->SetFOV(
        platform::Lerp(_fortressController->MinPowerCameraFOV(), _fortressController->MaxPowerCameraFOV(), t));
  if (auto* display = _fortressController->AttackParametersDisplay())
    display->DisplayParameters(static_cast<int>(std::trunc(a)), static_cast<int>(std::trunc(t * 100.0f)));
  // Fire waits until here because a key aim begun this frame has only the starting direction and
  // minimum power until the lines above work out the real ones.
  if (fire) TryAttack();
}

// What a pull leaves behind, whether it fires or is called off: the read-out, the camera's
// power zoom and the trajectory's dots.
void PlayerFortressControllerDefaultAttackState::EndAim(fortfire::Fortress& fortress) {
  _isAiming = false;
  if (auto* display = _fortressController->AttackParametersDisplay()) display->TryHide(true);
  if (auto* camera = _fortressController->CameraController()) {
    camera->ResetFOV();
    // An empty value lets go of the trajectory's end point that Update asked the camera to keep in
    // view.
    camera->KeepAimEndInView(std::nullopt);
  }
  if (auto* preview = fortress.CurrentTrajectoryRenderer()) preview->TryDestroyDots();
}

void PlayerFortressControllerDefaultAttackState::CancelAim() {
  auto* fortress = Fortress();
  if (!_isAiming || !fortress) return;
  EndAim(*fortress);
  fortress->SetAimDirection(_aimBeforePull);
  fortress->SetCurrentAttackTrajectory(_trajectoryBeforePull);
  fortress->TryStopAiming();
  // Undoes the changes of the cancelled key aim, so the next one starts from the earlier angle and
  // power. A pointer's pull does not touch these values.
  if (_byKeys) {
    _keyAngle = _keyAngleBeforePull;
    _keyPower = _keyPowerBeforePull;
    _keyAimSet = _keyAimSetBeforePull;
  }
  _byKeys = false;
}

void PlayerFortressControllerDefaultAttackState::TryAttack() {
  auto* fortress = Fortress();
  if (!_isAiming || !fortress) return;
  EndAim(*fortress);
  // Uses what the last Update stored. On a release the input handler has already cleared the
  // press, so the drag can no longer be read here.
  fortress->TryAttack(_attackDirection, _attackPower);
}

}  // namespace fortfire
