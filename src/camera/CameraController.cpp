#include "camera/CameraController.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "ballistics/Projectile.h"
#include "contracts/ITarget.h"
#include "contracts/ICurrentLevel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/data/Reflect.h"
#include "platform/di/Container.h"
#include "platform/math/MathUtils.h"
#include "platform/render/Camera.h"
#include "platform/routine/Time.h"

namespace fortfire {

PLATFORM_COMPONENT(CameraController);

void CameraController::Describe(platform::Reflect<CameraController>& r) {
  r.Base<CameraBase>();
  r.Field("_nearPlayerReady", &CameraController::_nearPlayerReady);
  r.Field("_playerReady", &CameraController::_playerReady);
  r.Field("_farPlayerAttack", &CameraController::_farPlayerAttack);
  r.Field("_nearPlayerAttack", &CameraController::_nearPlayerAttack);
  r.Field("_enemyAttack", &CameraController::_enemyAttack);
  r.Field("_playerProjectileFollowing", &CameraController::_playerProjectileFollowing);
  r.Field("_enemyProjectilesFollowing", &CameraController::_enemyProjectilesFollowing);
  r.Field("_nearProjectileFollowing", &CameraController::_nearProjectileFollowing);
  r.Field("_playerWin", &CameraController::_playerWin);
  r.Field("_enemyWin", &CameraController::_enemyWin);
  r.Field("_playerNukeAttack", &CameraController::_playerNukeAttack);
  r.Field("_zPositionBound", &CameraController::_zPositionBound);
  r.Field("_yPositionBound", &CameraController::_yPositionBound);
  r.Field("_minZLookPoint", &CameraController::_minZLookPoint);
  r.Field("_minYLookPoint", &CameraController::_minYLookPoint);
  r.Field("_clearViewHeights", &CameraController::_clearViewHeights);
  r.Property("ViewDistanceScale", &CameraController::ViewDistanceScale);
  r.Inject(&CameraController::_container, "_container");
  r.Property("State", &CameraController::State);
  r.Property("IsFollowingProjectile", &CameraController::IsFollowingProjectile);
}

const CameraProperties& CameraController::PropertiesFor(CameraState state) const {
  switch (state) {
    case CameraState::NearPlayerReady: return _nearPlayerReady;
    case CameraState::FarPlayerReady: return _playerReady;
    case CameraState::FarPlayerAttack: return _farPlayerAttack;
    case CameraState::NearPlayerAttack: return _nearPlayerAttack;
    case CameraState::EnemyAttack: return _enemyAttack;
    case CameraState::PlayerProjectile: return _playerProjectileFollowing;
    case CameraState::EnemyProjectiles: return _enemyProjectilesFollowing;
    case CameraState::PlayerWin: return _playerWin;
    case CameraState::EnemyWin: return _enemyWin;
    case CameraState::PlayerNukeAttack: return _playerNukeAttack;
    case CameraState::NearProjectile: break;
  }
  return _nearProjectileFollowing;
}

void CameraController::SetState(CameraState state) {
  // Whatever the camera framed so far stays in view until the move brings the new one in.
  if (Properties()) _previousSubject = FollowPoint();
  _state = state;
  _keptInView.Reset();
  _aimEnd.reset();
  SetProperties(&PropertiesFor(state));
  // A new phase ends any projectile routine at once, and whatever happened to that routine
  // (stopped here, or cut short with its object) the per-step follow gets the rig back.
  if (_followRoutine) {
    StopRoutine(_followRoutine);
    _followRoutine = {};
  }
  ReleaseFollow();
}

void CameraController::ReleaseFollow() {
  if (!_followHeldByRoutine) return;
  _followHeldByRoutine = false;
  SetUpdatePosition(true);
  SetUpdateRotation(true);
}

platform::Vector3 CameraController::FollowPoint() const {
  // The target's place is remembered every time it is read, so a target destroyed in flight
  // leaves the camera on its last place rather than on an old one.
  if (auto* target = _followTarget.Get()) _followPoint = target->position();
  return _followPoint;
}

void CameraController::FixedUpdate() {
  const CameraProperties* properties = Properties();
  // While the projectile routine holds the rig, it alone moves and turns it.
  if (!properties || _followHeldByRoutine) return;
  platform::Vector3 point = FollowPoint();
  if (_keptInView || _aimEnd) {
    FrameKeptInView(point, *properties);
    return;
  }
  if (UpdatePosition()) TryOrbitToPoint(point, GetFollowPositionToPoint(point, *properties));
  LookAt(point + properties->LookOffset() * properties->Far(), point, UpdateRotation());
}

void CameraController::LookAt(const platform::Vector3& look, const platform::Vector3& subject, bool steered) {
  const CameraProperties* properties = Properties();
  if (!properties) return;
  if (!_lookPoint) _lookPoint = look;
  _lookPoint = platform::SmoothDamp(*_lookPoint, look, _lookVelocity, properties->MoveDuration(),
                                    platform::Time::deltaTime());
  if (!steered) return;
  const platform::Vector3 direction = *_lookPoint - transform().position();
  if (glm::length(direction) > 1e-4f) TryRotate(platform::LookRotation(glm::normalize(direction)));
  // Only while this camera also moves itself: a held view stays where it is put.
  if (UpdatePosition() || _followHeldByRoutine) {
    TurnToSee(subject);
    KeepSubjectInView(subject);
  }
}

bool CameraController::InClearView(const platform::Camera& camera, const platform::Vector3& point) const {
  const platform::Vector3 v = camera.WorldToViewportPoint(point);
  return v.z > 0 && v.x >= SUBJECT_SIDE_BAND && v.x <= 1 - SUBJECT_SIDE_BAND &&
         v.y >= _clearViewHeights.MinValue() && v.y <= _clearViewHeights.MaxValue();
}

void CameraController::TurnToSee(const platform::Vector3& subject) {
  // The eased gaze lags behind a quick swing; when it would leave the thing framed behind the
  // camera, under the read-outs or off the side, the camera turns toward it just far enough.
  const platform::Camera* camera = Camera();
  if (!camera || InClearView(*camera, subject)) return;
  const platform::Vector3 toSubject = subject - transform().position();
  if (glm::length(toSubject) < 1e-3f) return;
  const platform::Quaternion from = transform().rotation();
  const platform::Quaternion to = platform::LookRotation(glm::normalize(toSubject));
  float seen = 1.0f, unseen = 0.0f;
  for (int step = 0; step < TURN_SEARCH_STEPS; ++step) {
    const float t = (seen + unseen) * 0.5f;
    transform().SetRotation(platform::Slerp(from, to, t));
    (InClearView(*camera, subject) ? seen : unseen) = t;
  }
  // Half-way on from the edge of the band to looking straight at it: well inside, not on the edge.
  transform().SetRotation(platform::Slerp(from, to, (seen + 1.0f) * 0.5f));
  // The eased gaze starts again from where the camera now looks, so the next step does not
  // turn it straight back out (a jerk to and fro at every step of a swoop).
  if (_lookPoint) {
    const float reach = glm::length(*_lookPoint - transform().position());
    _lookPoint = transform().position() + transform().forward() * reach;
  }
}

void CameraController::KeepSubjectInView(const platform::Vector3& subject) {
  const platform::Camera* camera = Camera();
  if (!camera) return;
  float pullBack = PullBackToSee(*camera, subject);
  if (pullBack <= 0) {
    _previousSubject.reset();
    return;
  }
  if (_previousSubject) pullBack = std::min(pullBack, PullBackToSee(*camera, *_previousSubject));
  if (pullBack > 0) transform().SetPosition(transform().position() - camera->transform().forward() * pullBack);
}

float CameraController::PullBackToSee(const platform::Camera& camera, const platform::Vector3& point) const {
  // In the camera's own axes a step back along the gaze only adds to the depth, and a point's
  // place in the view is its side offset over its depth: the least step follows directly.
  const platform::Transform& view = camera.transform();
  const platform::Vector3 local = glm::inverse(view.rotation()) * (point - view.position());
  const float tanHalf = std::tan(glm::radians(std::clamp(camera.fieldOfView(), 1.0f, 179.0f)) * 0.5f);
  const float inside = 1.0f - 2.0f * SUBJECT_VIEW_MARGIN;
  const float depth = std::max({std::abs(local.x) / (tanHalf * camera.aspect() * inside),
                                std::abs(local.y) / (tanHalf * inside), camera.nearClipPlane() * 2.0f});
  return std::max(0.0f, depth - local.z);
}

void CameraController::FrameKeptInView(const platform::Vector3& point, const CameraProperties& properties) {
  // Feedback on the distance: step back while anything kept sits outside the band the interface
  // leaves clear (or behind the camera), come closer while all of it sits well inside.
  if (const platform::Camera* camera = Camera()) {
    // Each with the height of the band's top it may reach: a kept fortress is framed by its foot,
    // and its walls stand above it, so its foot keeps below the top by the slack.
    std::vector<std::pair<platform::Vector3, float>> kept{{point, _clearViewHeights.MaxValue()}};
    if (auto* target = _keptInView.Get())
      kept.emplace_back(target->position(), _clearViewHeights.MaxValue() - KEEP_IN_VIEW_SLACK);
    if (_aimEnd) kept.emplace_back(*_aimEnd, _clearViewHeights.MaxValue());
    bool outside = false, roomy = true;
    for (const auto& [p, top] : kept) {
      const platform::Vector3 v = camera->WorldToViewportPoint(p);
      const bool in = v.z > 0 && v.y >= _clearViewHeights.MinValue() && v.y <= top && v.x >= 0 && v.x <= 1;
      outside = outside || !in;
      roomy = roomy && in && v.y >= _clearViewHeights.MinValue() + KEEP_IN_VIEW_SLACK && v.y <= top - KEEP_IN_VIEW_SLACK;
    }
    const float step = KEEP_IN_VIEW_RATE * platform::Time::deltaTime();
    if (outside)
      _viewDistanceScale += step;
    else if (roomy)
      _viewDistanceScale -= step * 0.5f;
    _viewDistanceScale = std::clamp(_viewDistanceScale, 1.0f, MAX_VIEW_DISTANCE_SCALE);
  }
  const float far = properties.Far() * _viewDistanceScale;
  if (UpdatePosition()) TryOrbitToPoint(point, point + properties.MoveOffset() * far);
  LookAt(point + properties.LookOffset() * far, point, UpdateRotation());
}

void CameraController::OnDestroy() { DropProjectile(); }

void CameraController::DropProjectile() {
  if (auto* subscribed = _hitSubscribed.Get()) subscribed->OnHitEvent.Unsubscribe(_hitToken);
  _hitSubscribed.Reset();
  _hitToken = 0;
  _followingProjectile.Reset();
}

void CameraController::FollowProjectile(Projectile* projectile, CameraState state) {
  DropProjectile();
  _followingProjectile = projectile;
  SetState(state);
  SetFollowTarget(projectile ? &projectile->transform() : nullptr);
  if (!projectile) return;
  platform::Ref<Projectile> followed(projectile);
  _hitSubscribed = projectile;
  _hitToken = projectile->OnHitEvent.Subscribe(*this, [this, followed] {
    if (auto* hit = followed.Get()) StopFollowProjectile(hit);
  });
}

void CameraController::StopFollowProjectile(Projectile* projectile) {
  if (_followingProjectile.Get() != projectile) return;
  if (FollowTarget() == &projectile->transform()) StopFollowTarget();
  DropProjectile();
}

void CameraController::StopFollowTarget() {
  if (auto* target = _followTarget.Get()) _followPoint = target->position();
  _followTarget.Reset();
}

void CameraController::FollowProjectile(Projectile* projectile, const ITarget* targetCharacter, CameraState state) {
  // The side aimed at stays in the frame with the shot, so the player sees where it is going.
  DropProjectile();
  _aimedPoint.reset();
  if (targetCharacter) _aimedPoint = targetCharacter->Position();
  _followingProjectile = projectile;
  SetState(state);
  SetFollowTarget(projectile ? &projectile->transform() : nullptr);
  _followRoutine = StartRoutine(FollowProjectileToFortressRoutine());
}

platform::Routine CameraController::FollowProjectileToFortressRoutine() {
  const CameraState ownState = _state;
  SetUpdatePosition(false);
  SetUpdateRotation(false);
  _followHeldByRoutine = true;
  platform::Vector3 point{0.0f};
  while (true) {
    if (_state != ownState) {
      ReleaseFollow();
      _followRoutine = {};
      co_return;
    }
    if (auto* projectile = _followingProjectile.Get()) {
      if (projectile->IsFlying()) {
        point = FollowPoint();
      } else if (projectile->HitPoint() != platform::Vector3(0.0f)) {
        point = projectile->HitPoint();
        _followingProjectile.Reset();
      }
      point.x = 0;
      point.z = std::max(point.z, _minZLookPoint);
      point.y = std::max(point.y, _minYLookPoint);
    }
    if (const auto* properties = Properties()) {
      platform::Vector3 position{0.0f};
      platform::Vector3 look{0.0f};
      FrameShotAndAim(point, *properties, position, look);
      position.z = _zPositionBound.Clamp(position.z);
      position.y = _yPositionBound.Clamp(position.y);
      TryOrbitToPoint(point, position);
      // The routine holds the per-step follow off: it turns and keeps the shot in view itself.
      LookAt(look, point, true);
    }
    co_await platform::NextFrame();
  }
}

void CameraController::FrameShotAndAim(const platform::Vector3& shot, const CameraProperties& properties,
                                       platform::Vector3& position, platform::Vector3& look) const {
  // Without a side aimed at, the state's own framing of the shot.
  platform::Vector3 centre = shot;
  float distance = properties.Far();
  if (_aimedPoint) {
    platform::Vector3 aimed = *_aimedPoint;
    aimed.x = 0;
    aimed.z = std::max(aimed.z, _minZLookPoint);
    aimed.y = std::max(aimed.y, _minYLookPoint);
    // The middle of the shot and its target, from far enough back that both fit in the
    // narrower of the two view angles with a margin.
    centre = (shot + aimed) * 0.5f;
    const float verticalFov = glm::radians(FOV() > 1.0f ? FOV() : 60.0f);
    const platform::Camera* camera = Camera();
    const float aspect = camera ? camera->aspect() : 1.0f;
    const float horizontalFov = 2.0f * std::atan(std::tan(verticalFov / 2) * aspect);
    const float narrowest = std::min(verticalFov, horizontalFov);
    const float span = glm::distance(shot, aimed) * 0.5f * SHOT_FRAME_MARGIN;
    distance = std::max(distance, span / std::tan(narrowest / 2));
  }
  position = centre + properties.MoveOffset() * distance;
  position.z = _zPositionBound.Clamp(position.z);
  position.y = _yPositionBound.Clamp(position.y);
  look = centre + properties.LookOffset() * distance;
}

float CameraController::DefaultFOV() const {
  if (_container)
    if (auto* levels = _container->TryResolve<ICurrentLevel>())
      if (auto* level = levels->CurrentLevel()) return level->FOV();
  if (auto* camera = Camera()) return camera->fieldOfView();
  return FOV();
}

}  // namespace fortfire
