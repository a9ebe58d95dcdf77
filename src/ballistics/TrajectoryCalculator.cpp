#include "ballistics/TrajectoryCalculator.h"

#include <cmath>

#include "platform/math/MathUtils.h"
#include "platform/physics/Physics.h"

namespace fortfire {

using platform::Vector3;

float TrajectoryCalculator::GetShootPowerToPoint(const Vector3& source, const Vector3& targetPoint, float angle) {
  const float d = glm::length(Vector3(targetPoint.x - source.x, 0.0f, targetPoint.z - source.z));
  const float h = targetPoint.y - source.y;
  const float theta = angle * (3.14159265f / 180.0f);
  const float g = platform::Physics::gravity().y;
  const float cosTheta = std::cos(theta);
  const float value = (d * (d * g)) / (cosTheta * cosTheta * (2.0f * (h - d * std::tan(theta))));
  const float speed = std::sqrt(std::abs(value));
  // On the launch line the denominator is zero (and 0/0 straight above or at the source).
  return std::isfinite(speed) ? speed : 0.0f;
}

Trajectory TrajectoryCalculator::GetTrajectoryToPoint(const Vector3& source, const Vector3& targetPoint, float angle,
                                                      platform::LayerMask hitLayers) {
  const float speed = GetShootPowerToPoint(source, targetPoint, angle);
  const Vector3 toTarget = targetPoint - source;
  const float distance = glm::length(toTarget);
  Vector3 n = distance > 0 ? toTarget / distance : Vector3(0.0f);
  const Vector3 horizontal(n.x, 0.0f, n.z);
  Vector3 direction(0, 1, 0);  // nothing to aim at sideways: straight up (the speed is 0 then)
  if (glm::length(horizontal) > 1e-6f && std::isfinite(angle)) {
    // Turning about (-z, 0, x), the horizontal right of the aim, lifts the aim by `angle`.
    const Vector3 right = glm::cross(horizontal, Vector3(0, 1, 0));
    const Vector3 lifted = platform::AngleAxis(angle, right) * horizontal;
    direction = glm::normalize(lifted);
  }
  return Trajectory(source, direction, speed, hitLayers, POINTS_COUNT, STEP);
}

}  // namespace fortfire
