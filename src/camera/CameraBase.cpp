/*
 * Eases a rig's position, rotation and field of view toward their goals, one step per call. Update
 * drives only the zoom; the move and look helpers are left for subclasses to call. Plain and
 * orbiting moves share one velocity, so switching between them keeps the motion continuous.
 */
#include "camera/CameraBase.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/data/Reflect.h"
#include "platform/log/Log.h"
#include "platform/math/MathUtils.h"
#include "platform/render/Camera.h"
#include "platform/routine/Time.h"

namespace fortfire {

namespace {
constexpr float FOV_EPSILON = 1e-4f;
constexpr float ROTATION_EPSILON_DEGREES = 1e-3f;
}  // namespace

void CameraBase::Describe(platform::Reflect<CameraBase>& r) {
  r.Field("_zoomDuration", &CameraBase::_zoomDuration);
  r.Property("FOV", &CameraBase::FOV);
}

// Replaces any field of view set before Start.
void CameraBase::Start() { _fov = DefaultFOV(); }

void CameraBase::Update() { TryZoomToTargetFOV(); }

platform::Camera* CameraBase::Camera() const {
  if (auto* found = _camera.Get()) return found;
  for (auto* child : transform().children()) {
    // Inactive objects count too; otherwise a camera switched off before the first lookup could
    // not be found to switch it on again.
    if (auto* camera = child->gameObject().GetComponentInChildren<platform::Camera>(true)) {
      _camera = camera;
      return camera;
    }
  }
  // The zoom asks for the camera on every update, so the warning is given once per rig.
  if (!_cameraMissingReported) {
    _cameraMissingReported = true;
    platform::Log::Warning("[Camera] {0}: no camera on a child object", gameObject().Path());
  }
  return nullptr;
}

bool CameraBase::IsActive() const {
  auto* camera = Camera();
  return camera && camera->gameObject().activeSelf();
}

void CameraBase::SetIsActive(bool value) {
  if (auto* camera = Camera()) camera->gameObject().SetActive(value);
}

void CameraBase::TryZoomToTargetFOV() {
  auto* camera = Camera();
  if (!camera) return;
  float current = camera->fieldOfView();
  if (std::abs(current - _fov) <= FOV_EPSILON) {
    // Clears the leftover speed so that the next zoom starts from rest.
    _currentZoomVelocity = 0;
    return;
  }
  camera->SetFieldOfView(
      platform::SmoothDamp(current, _fov, _currentZoomVelocity, _zoomDuration, platform::Time::deltaTime()));
}

platform::Vector3 CameraBase::GetFollowPositionToPoint(const platform::Vector3& point,
                                                       const CameraProperties& properties) const {
  // With Far 20 and MoveOffset (0, 0.5, -1), a point at the origin puts the camera at (0, 10,
  // -20).
  return point + properties.MoveOffset() * properties.Far();
}

platform::Quaternion CameraBase::GetLookRotationToPoint(const platform::Vector3& point,
                                                        const CameraProperties& properties) const {
  platform::Vector3 lookPoint = point + properties.LookOffset() * properties.Far();
  platform::Vector3 direction = lookPoint - transform().position();
  float length = glm::length(direction);
  // A rig standing on the look point has no direction to face, and dividing by the length would
  // fail, so it keeps its rotation.
  if (length < 1e-6f) return transform().rotation();
  return platform::LookRotation(direction / length);
}

void CameraBase::TryMoveToPoint(const platform::Vector3& target) {
  const auto* properties = Properties();
  if (!properties) return;
  platform::Vector3 position = transform().position();
  if (position == target) return;
  transform().SetPosition(platform::SmoothDamp(position, target, _currentMoveVelocity, properties->MoveDuration(),
                                               platform::Time::deltaTime()));
}

void CameraBase::TryOrbitToPoint(const platform::Vector3& pivot, const platform::Vector3& target) {
  const platform::Vector3 from = transform().position();
  TryMoveToPoint(target);
  const platform::Vector3 moved = transform().position() - pivot;
  // The distance from the pivot eases from the start's to the destination's as the move goes
  // on: a camera that starts close (held on an impact by the fortress) backs off while it swings
  // round, instead of sweeping low over the deck at the distance it started from.
  const float fromRadius = glm::length(from - pivot);
  const float targetRadius = glm::length(target - pivot);
  const float path = glm::length(target - from);
  // `from` is read afresh on each call, so this is the share of the remaining way covered by this
  // one step; a rig already at the target counts as done.
  const float progress = path > 1e-4f ? std::clamp(1.0f - glm::length(target - pivot - moved) / path, 0.0f, 1.0f) : 1.0f;
  // Starting 10 from the pivot with a target 30 from it, a step covering a tenth of the way gives
  // 10 + 20 * 0.1 = 12; a step ending 8 away is then pushed out to 12.
  const float keep = std::max(std::min(fromRadius, targetRadius), fromRadius + (targetRadius - fromRadius) * progress);
  const float radius = glm::length(moved);
  if (radius >= keep) return;
  // Straight over the pivot when the step would end on it: up is always clear of the ground.
  const platform::Vector3 away = radius > 1e-4f ? moved / radius : platform::Vector3(0, 1, 0);
  transform().SetPosition(pivot + away * keep);
}

void CameraBase::TryRotate(const platform::Quaternion& rotation) {
  const auto* properties = Properties();
  if (!properties) return;
  platform::Quaternion current = transform().rotation();
  if (platform::Angle(current, rotation) <= ROTATION_EPSILON_DEGREES) return;
  // The step is a fraction of the angle left: speed 5 at 0.02 s turns a tenth of it. The turn
  // slows as it nears the goal, and the tolerance above ends it.
  transform().SetRotation(
      platform::Slerp(current, rotation, properties->RotationSpeed() * platform::Time::deltaTime()));
}

// The update flags are checked here and in TryFollowPoint, not in TryRotate or TryMoveToPoint, so
// direct calls to those act even with the flags off.
void CameraBase::TryLookAtPoint(const platform::Vector3& point) {
  const auto* properties = Properties();
  if (!properties || !_updateRotation) return;
  TryRotate(GetLookRotationToPoint(point, *properties));
}

void CameraBase::TryFollowPoint(const platform::Vector3& point) {
  const auto* properties = Properties();
  if (!properties || !_updatePosition) return;
  TryMoveToPoint(GetFollowPositionToPoint(point, *properties));
}

}  // namespace fortfire
