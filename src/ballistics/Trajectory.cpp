#include "ballistics/Trajectory.h"

#include <cmath>

#include "platform/log/Log.h"
#include "platform/physics/Physics.h"

namespace fortfire {

using platform::Vector3;

Trajectory::Trajectory(const Vector3& source, const Vector3& direction, float speed, platform::LayerMask hitLayers,
                       int pointsCount, float step)
    : _source(source), _direction(direction), _speed(speed), _step(step) {
  if (pointsCount < 1) return;
  if (!platform::IsFinite(source) || !platform::IsFinite(direction) || !std::isfinite(speed) || !std::isfinite(step)) {
    // Never hand a broken aim to the physics queries: keep only the launch point.
    platform::Log::Warning("[Trajectory] launch values must be finite: direction ({0}, {1}, {2}), speed {3}, step {4}",
                           direction.x, direction.y, direction.z, speed, step);
    if (platform::IsFinite(source)) _points.push_back(source);
    return;
  }
  _points.reserve(static_cast<size_t>(pointsCount));
  const Vector3 velocity = _direction * _speed;
  for (int i = 0; i < pointsCount; ++i) {
    const float t = _step * static_cast<float>(i);
    const Vector3 g = platform::Physics::gravity();
    _points.push_back(_source + velocity * t + g * (t * t * 0.5f));
    if (i == 0) continue;
    platform::RaycastHit hit;
    if (CheckHit(_points[static_cast<size_t>(i - 1)], _points[static_cast<size_t>(i)], hit, hitLayers)) {
      _hit = hit;
      _points.back() = hit.point;
      return;
    }
  }
}

// Unsigned degrees between the flight direction and its horizontal projection; a shot straight
// up or down has no horizontal part to measure against and counts as 0.
float Trajectory::Angle() const {
  const Vector3 flat(_direction.x, 0.0f, _direction.z);
  const float lengths = glm::length(_direction) * glm::length(flat);
  if (lengths <= 1e-15f) return 0.0f;
  return glm::degrees(std::acos(glm::clamp(glm::dot(_direction, flat) / lengths, -1.0f, 1.0f)));
}

bool Trajectory::CheckHit(const Vector3& fromPoint, const Vector3& toPoint, platform::RaycastHit& hitInfo,
                          platform::LayerMask layerMask) {
  return platform::Physics::Linecast(fromPoint, toPoint, hitInfo, layerMask);
}

}  // namespace fortfire
