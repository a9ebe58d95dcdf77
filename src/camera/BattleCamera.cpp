/*
 * Turns the battle's requests into calls on the CameraController and the Cutscene. Both are looked
 * up on first use and then cached; without a controller the camera calls do nothing, and without a
 * cutscene PlayCutscene reports false. Shots go through StateFor, whether the camera frames a
 * transform or follows a projectile.
 */
#include "camera/BattleCamera.h"

#include "camera/CameraController.h"
#include "camera/Cutscene.h"
#include "platform/data/Reflect.h"
#include "platform/di/Container.h"

namespace fortfire {

PLATFORM_COMPONENT(BattleCamera);

void BattleCamera::Describe(platform::Reflect<BattleCamera>& r) {
  r.Field("_cameraController", &BattleCamera::_cameraController);
  r.Inject(&BattleCamera::_container, "_container");
}

// A null for either one leaves it to be looked up on first use.
void BattleCamera::Setup(CameraController* controller, Cutscene* cutscene) {
  _cameraController = controller;
  _cutscene = cutscene;
}

CameraController* BattleCamera::Controller() const {
  if (!_cameraController) _cameraController = GetComponent<CameraController>();
  return _cameraController.Get();
}

// A failed lookup is not remembered, so the container is asked again on the next call.
Cutscene* BattleCamera::CurrentCutscene() const {
  if (!_cutscene && _container) _cutscene = _container->TryResolve<fortfire::Cutscene>();
  return _cutscene.Get();
}

// There is no default case, so a compiler that checks enum switches can point out an unlisted
// shot; a value outside the cases ends as NearProjectile.
CameraState BattleCamera::StateFor(BattleCameraShot shot) {
  switch (shot) {
    case BattleCameraShot::FarPlayerReady: return CameraState::FarPlayerReady;
    case BattleCameraShot::FarPlayerAttack: return CameraState::FarPlayerAttack;
    case BattleCameraShot::EnemyAttack: return CameraState::EnemyAttack;
    case BattleCameraShot::PlayerProjectile: return CameraState::PlayerProjectile;
    case BattleCameraShot::EnemyProjectiles: return CameraState::EnemyProjectiles;
    case BattleCameraShot::PlayerNukeAttack: return CameraState::PlayerNukeAttack;
    case BattleCameraShot::PlayerWin: return CameraState::PlayerWin;
    case BattleCameraShot::EnemyWin: return CameraState::EnemyWin;
    case BattleCameraShot::NearPlayerReady: return CameraState::NearPlayerReady;
    case BattleCameraShot::NearPlayerAttack: return CameraState::NearPlayerAttack;
    case BattleCameraShot::NearProjectile: return CameraState::NearProjectile;
  }
  return CameraState::NearProjectile;
}

void BattleCamera::Frame(BattleCameraShot shot, platform::Transform* followTarget) {
  auto* controller = Controller();
  if (!controller) return;
  // The state first: it ends any projectile follow, which must not outlive the new target.
  controller->SetState(StateFor(shot));
  controller->SetFollowTarget(followTarget);
}

void BattleCamera::FollowProjectile(Projectile& projectile, ITarget* target, BattleCameraShot shot) {
  auto* controller = Controller();
  if (!controller) return;
  // A shot at a side keeps the camera in the firing plane and holds it on the impact; a shot
  // at nothing in particular is simply followed to its hit.
  if (target)
    controller->FollowProjectile(&projectile, target, StateFor(shot));
  else
    controller->FollowProjectile(&projectile, StateFor(shot));
}

// True means the cutscene has taken `done`; on false it is dropped uncalled.
bool BattleCamera::PlayCutscene(platform::Transform& lookAt, float duration, std::function<void()> done) {
  auto* cutscene = CurrentCutscene();
  // A running interlude keeps its own callback; the battle then times this one itself.
  if (!cutscene || cutscene->IsShowing()) return false;
  cutscene->StartScene(&lookAt, duration, std::move(done));
  return true;
}

void BattleCamera::SetFOV(float fov) {
  if (auto* controller = Controller()) controller->SetFOV(fov);
}

// The goal becomes the current level's field of view or, without a level, the lens's present one,
// which stops a running zoom where it is.
void BattleCamera::ResetFOV() {
  if (auto* controller = Controller()) controller->ResetFOV();
}

// TryRotate does not check this flag, so with it off the caller can still steer by hand.
void BattleCamera::SetUpdateRotation(bool value) {
  if (auto* controller = Controller()) controller->SetUpdateRotation(value);
}

// Call this after Frame or FollowProjectile: both set the controller's state, which clears the
// kept target and the aim end.
void BattleCamera::KeepInView(platform::Transform* target) {
  if (auto* controller = Controller()) controller->SetKeptInView(target);
}

void BattleCamera::KeepAimEndInView(std::optional<platform::Vector3> point) {
  if (auto* controller = Controller()) controller->SetAimEnd(point);
}

// Turns by one step only, so the caller repeats it until the view arrives.
void BattleCamera::TryRotate(const platform::Quaternion& rotation) {
  if (auto* controller = Controller()) controller->TryRotate(rotation);
}

}  // namespace fortfire
