/*
 * Runs the player's turn against a boss, where aiming turns the view and the shot goes to the
 * point under the middle of the screen. Pointer events and keys both lead to StartAiming,
 * CancelAim and TryAttack, which share the _isAiming flag. Each Update reads the keys, adds the
 * pointer's drag to the view angles, clamps them and passes the aim to the fortress. On firing, a
 * ray finds the target and AimAt turns it into a launch direction and speed. Enter and Exit must
 * be paired, since they hold the event subscriptions and switch the camera rig's own rotation off
 * and on.
 */
#include "control/PlayerFortressControllerBossAttackState.h"

#include <algorithm>

#include "ballistics/TrajectoryCalculator.h"
#include "contracts/IBattleCamera.h"
#include "control/GameActions.h"
#include "control/InputHandler.h"
#include "control/PlayerFortressController.h"
#include "control/IAimDisplays.h"
#include "effects/Extensions.h"
#include "fortress/Fortress.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/math/MathUtils.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"
#include "platform/routine/Time.h"
#include "platform/window/Screen.h"

namespace fortfire {

PlayerFortressControllerBossAttackState::PlayerFortressControllerBossAttackState(
    PlayerFortressController* fortressController, platform::Camera* camera)
    : _fortressController(fortressController), _camera(camera) {}

Fortress* PlayerFortressControllerBossAttackState::Fortress() const {
  return _fortressController ? _fortressController->Fortress() : nullptr;
}

void PlayerFortressControllerBossAttackState::Enter() {
  auto* fortress = Fortress();
  auto* input = _fortressController ? _fortressController->InputHandler() : nullptr;
  if (!fortress || !input) return;
  // Entering twice without an Exit must not subscribe twice, or one release would call TryAttack
  // two times and the old tokens would be lost. The default rotation below is still refreshed.
  if (!_subscribed) {
    _pressToken = input->OnPressedEvent.Subscribe(*_fortressController, [this] { StartAiming(); });
    _releaseToken = input->OnReleasedEvent.Subscribe(*_fortressController, [this] { TryAttack(); });
    _cancelToken = input->OnCancelledEvent.Subscribe(*_fortressController, [this] { CancelAim(); });
    _subscribed = true;
  }
  _defaultCameraRotation = platform::LookRotation(fortress->transform().forward());
  if (auto* camera = _fortressController->CameraController()) camera->SetUpdateRotation(false);
}

void PlayerFortressControllerBossAttackState::Exit() {
  auto* input = _fortressController ? _fortressController->InputHandler() : nullptr;
  if (input && _subscribed) {
    input->OnPressedEvent.Unsubscribe(_pressToken);
    input->OnReleasedEvent.Unsubscribe(_releaseToken);
    input->OnCancelledEvent.Unsubscribe(_cancelToken);
  }
  _subscribed = false;
  _isAiming = false;
  if (_fortressController)
    if (auto* camera = _fortressController->CameraController()) camera->SetUpdateRotation(true);
}

void PlayerFortressControllerBossAttackState::StartAiming() {
  auto* fortress = Fortress();
  if (!fortress) return;
  if (auto* crosshair = _fortressController->Crosshair()) crosshair->TryShow(true);
  fortress->TryStartAiming();
  // Saved before any drag or key turns the view, so that CancelAim can restore it.
  _eulersBeforeAim = _cameraEulers;
  _isAiming = true;
}

void PlayerFortressControllerBossAttackState::CancelAim() {
  auto* fortress = Fortress();
  // Also guards against a cancel that arrives with no aim running, when _eulersBeforeAim would
  // hold the angles of an earlier one.
  if (!_isAiming || !fortress) return;
  _isAiming = false;
  if (auto* crosshair = _fortressController->Crosshair()) crosshair->TryHide(true);
  _cameraEulers = _eulersBeforeAim;
  fortress->TryStopAiming();
}

bool PlayerFortressControllerBossAttackState::ReadKeys() {
  auto* input = _fortressController->InputHandler();
  if (!input || input->IsBlocked()) return false;
  // Covers aims made by keys only. With the pointer down, the input handler sees the back key
  // itself and raises its cancel event, which ends in the same CancelAim.
  if (_isAiming && !input->IsPressed() && platform::Input::WasBackPressedThisFrame()) {
    CancelAim();
    return false;
  }
  const platform::Vector2 adjust = GameActions::AimAdjust();
  // Asked for before the pointer check, so a Fire that comes during a drag is dropped by the
  // return below.
  const bool fire = GameActions::TryTake(GameAction::Fire);
  if (input->IsPressed()) return false;  // the pointer's drag has the view
  // Fire alone starts an aim too, because TryAttack does nothing without one; the shot then
  // follows at the end of the same Update.
  if (!_isAiming && (adjust != platform::Vector2(0.0f) || fire)) StartAiming();
  // Scaled by frame time so the turn rate does not depend on the frame rate: 40 degrees a second
  // over a 0.02 second frame is 0.8 degrees.
  const float turn = _fortressController->KeyAimAngleSpeed() * platform::Time::deltaTime();
  _cameraEulers.x -= adjust.y * turn;
  _cameraEulers.y += adjust.x * turn;
  return fire;
}

void PlayerFortressControllerBossAttackState::Update() {
  auto* fortress = Fortress();
  if (!fortress) return;
  const bool fire = ReadKeys();
  auto* camera = _fortressController->CameraController();
  if (_isAiming) {
    const platform::Vector3 drag = _fortressController->InputHandler()->UpdateDragDelta();
    // The signs match those in ReadKeys: an upward movement lowers the x angle, a rightward one
    // raises the y angle.
    _cameraEulers.x -= drag.y;
    _cameraEulers.y += drag.x;
  } else if (camera) {
    camera->TryRotate(_defaultCameraRotation);
  }
  // The stored angles themselves are clamped, so pushing past a limit builds up no excess. With a
  // limit of 30, a view pushed to 35 is kept at 30 and turns back at once.
  _cameraEulers.x = _fortressController->CameraXAngleInterval().Clamp(_cameraEulers.x);
  _cameraEulers.y = _fortressController->CameraYAngleInterval().Clamp(_cameraEulers.y);
  const platform::Quaternion aim = platform::EulerToQuaternion(_cameraEulers);
  if (camera) camera->TryRotate(aim);
  fortress->SetAimDirection(_camera ? _camera->transform().forward() : aim * platform::Vector3(0, 0, 1));
  // Comes last so that this frame's turn has been applied before the shot reads the camera.
  if (fire) TryAttack();
}

// Splits the line to the target into a flat heading and its angle above the ground, adds the
// offset to that angle, and asks the calculator for the speed that fits. From (0, 0, 0) to (0, 10,
// 10) the heading is (0, 0, 1) and the angle 45, so an offset of 5 launches at 50 degrees.
void PlayerFortressControllerBossAttackState::AimAt(const platform::Vector3& source, const platform::Vector3& target,
                                                    float offset, platform::Vector3& direction, float& power) {
  const platform::Vector3 toTarget = target - source;
  // Normalizing a zero vector would give NaNs, so a target at the source falls back to a fixed
  // direction.
  const platform::Vector3 u = glm::length(toTarget) > 0.0f ? glm::normalize(toTarget) : platform::Vector3(0, 0, 1);
  platform::Vector3 h(u.x, 0.0f, u.z);
  if (glm::length(h) < 1e-6f) h = platform::Vector3(0, 0, 1);  // straight up or down: any heading
  h = glm::normalize(h);
  const float elevation = offset + platform::Angle(u, h);
  power = TrajectoryCalculator::GetShootPowerToPoint(source, target, elevation);
  // Raised about the aim's own right axis, whatever way it faces.
  direction = glm::normalize(platform::AngleAxis(elevation, Extensions::GetRight(h)) * h);
}

void PlayerFortressControllerBossAttackState::TryAttack() {
  auto* fortress = Fortress();
  if (!_isAiming || !fortress) return;
  _isAiming = false;
  if (auto* crosshair = _fortressController->Crosshair()) crosshair->TryHide(true);
  const float reach = fortress->AttackDistanceInterval().MaxValue();
  platform::Vector3 target;
  // Without a camera the ray starts at the fortress and follows its forward direction.
  platform::Vector3 rayDirection = fortress->transform().forward();
  platform::Vector3 rayOrigin = fortress->Position();
  if (auto* camera = _camera.Get()) {
    const platform::Ray ray = camera->ScreenPointToRay(platform::Vector3(
        static_cast<float>(platform::Screen::width() / 2), static_cast<float>(platform::Screen::height() / 2), 0));
    rayOrigin = ray.origin;
    rayDirection = ray.direction;
  }
  platform::RaycastHit hit;
  if (platform::Physics::Raycast(rayOrigin, rayDirection, hit, reach))
    target = hit.point;
  else
    target = fortress->Position() + rayDirection * reach;
  const platform::Vector3 source = fortress->TrajectorySourcePoint();
  const Range& offsets = _fortressController->ShootAngleOffset();
  // The share of the extra elevation, growing with distance up to a limit. With a limit distance
  // of 100 and offsets from 0 to 10, a target 50 away gets k = 0.5 and 5 degrees; beyond 100 it
  // stays at 10.
  const float k = std::clamp(
      glm::distance(fortress->Position(), target) / _fortressController->DistanceToMaxAngleOffset(), 0.0f, 1.0f);
  platform::Vector3 direction;
  float power = 0.0f;
  AimAt(source, target, platform::Lerp(offsets.MinValue(), offsets.MaxValue(), k), direction, power);
  fortress->TryAttack(direction, power);
}

}  // namespace fortfire
