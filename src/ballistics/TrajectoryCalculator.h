#pragma once
#include "ballistics/Trajectory.h"

namespace fortfire {

// Launch speeds and ready trajectories towards a point at a given elevation.
class TrajectoryCalculator {
 public:
  static constexpr int POINTS_COUNT = 150;
  static constexpr float STEP = 0.1f;

  // The launch speed that carries a projectile from source to targetPoint at `angle` degrees
  // above the horizontal under the global gravity. A target that no speed can reach along
  // that line (it lies on the launch line itself) gives 0, as does any input that is not finite.
  static float GetShootPowerToPoint(const platform::Vector3& source, const platform::Vector3& targetPoint, float angle);
  static Trajectory GetTrajectoryToPoint(const platform::Vector3& source, const platform::Vector3& targetPoint,
                                         float angle, platform::LayerMask hitLayers);
};

}  // namespace fortfire
