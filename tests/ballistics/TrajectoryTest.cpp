/*
 * Tests the sampled flight path of a projectile and the calculator that finds the launch speed for
 * a target. The fixture places box walls in a live physics world, since a trajectory is traced
 * against colliders while it is being constructed, so walls must be there first. Free paths are
 * compared with the closed formula for constant gravity, and blocked ones with the position of the
 * wall's face. The last tests join the two halves: a computed speed must give a path that lands on
 * the target.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ballistics/Trajectory.h"
#include "ballistics/TrajectoryCalculator.h"
#include "platform/app/Engine.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "support/World.h"

using namespace platform;
using fortfire::Trajectory;
using fortfire::TrajectoryCalculator;
using fortfire::testing::World;

namespace {
class Trajectories : public ::testing::Test {
 protected:
  // The engine owns the new object; the reference serves to compare it with the collider a path
  // reports as hit.
  BoxCollider& Wall(Vector3 position, Vector3 size, int layer = 0) {
    auto& go = world.engine().CreateObject("Wall");
    go.SetLayer(layer);
    go.transform().SetPosition(position);
    auto& box = go.AddComponent<BoxCollider>();
    box.SetSize(size);
    return box;
  }
  static Vector3 Expected(const Vector3& source, const Vector3& velocity, float t) {
    // Position under constant gravity: source + v*t + g*t*t/2.
    return source + velocity * t + Vector3(0, -9.81f, 0) * (t * t * 0.5f);
  }
  World world;
};
}  // namespace

TEST_F(Trajectories, FreePathHas150SamplesAndNoHit) {
  const Vector3 source(0, 1, 0), direction = glm::normalize(Vector3(0, 1, 1));
  Trajectory t(source, direction, 20, LayerMask::All(), 150, 0.1f);
  ASSERT_EQ(t.Length(), 150);
  EXPECT_EQ(t.Points().front(), source);
  // Sample 0 is at time 0, so the last of 150 samples taken 0.1 s apart is at 14.9 s.
  const Vector3 last = Expected(source, direction * 20.0f, 14.9f);
  EXPECT_NEAR(glm::length(t.Points().back() - last), 0.0f, 1e-2f);
  EXPECT_EQ(t.Hit().collider.Get(), nullptr);
  EXPECT_EQ(t.Hit().point, Vector3(0));
  EXPECT_NEAR(t.Angle(), 45.0f, 1e-3f);
  EXPECT_EQ(t.Speed(), 20.0f);
  EXPECT_FLOAT_EQ(t.Step(), 0.1f);
}

TEST_F(Trajectories, AngleIsTheUnsignedElevationAndZeroForAShotStraightUp) {
  // A downward shot gives a positive 45 as well, and a vertical one, which has no horizontal part
  // to measure against, gives 0. The last case uses 1.732, about the tangent of 60 degrees.
  struct Case {
    Vector3 direction;
    float degrees;
  } cases[] = {{{0, 1, 1}, 45}, {{1, 0, 0}, 0}, {{0, -1, 1}, 45},
               {{3, 0, 4}, 0},  {{0, 1, 0}, 0}, {{0, 1.732f, -1}, 60}};
  for (const auto& c : cases) {
    // Zero points are asked for because the angle needs only the direction, not a traced path.
    Trajectory t({0, 100, 0}, glm::normalize(c.direction), 1, LayerMask::All(), 0, 0.1f);
    EXPECT_NEAR(t.Angle(), c.degrees, 1e-2f) << c.direction.x << " " << c.direction.y << " " << c.direction.z;
  }
}

TEST_F(Trajectories, AnObstacleCutsThePathAtTheHitPoint) {
  auto& wall = Wall({0, 1, 0.5f}, {4, 4, 0.2f});
  Trajectory t({0, 1, 0}, {0, 0, 1}, 10, LayerMask::All(), 150, 0.1f);
  ASSERT_EQ(t.Length(), 2);  // blocked between the first two samples
  EXPECT_EQ(t.Points()[0], Vector3(0, 1, 0));
  EXPECT_EQ(t.Points()[1], t.Hit().point);
  // The wall's centre is at z = 0.5 and it is 0.2 thick, so its near face is at 0.4. The second
  // sample would have been at z = 1, behind it.
  EXPECT_NEAR(t.Hit().point.z, 0.4f, 1e-3f);
  EXPECT_EQ(t.Hit().collider.Get(), &wall);
  // Further out the path stops on the obstacle's face, a few samples in.
  auto& far = Wall({0, 0, 25}, {10, 200, 1});
  // Starting at x = 2.5 passes beside the first wall, which ends at x = 2, and leaves only the far
  // one in the way.
  Trajectory aside({2.5f, 1, 0}, {0, 0, 1}, 10, LayerMask::All(), 150, 0.1f);
  EXPECT_EQ(aside.Hit().collider.Get(), &far);
  // Samples 0 to 24 give 25 points, and the hit point on the face at z = 24.5 is the 26th.
  EXPECT_EQ(aside.Length(), 26);  // 2.4 s of flight reach z = 24.5 between samples 24 and 25
  EXPECT_NEAR(aside.Points().back().z, 24.5f, 5e-3f);
}

TEST_F(Trajectories, OnlyTheHitLayersStopThePath) {
  // The wall is on layer 8, so the mask with only bit 0 passes through it and the mask with bit 8
  // stops.
  Wall({0, 1, 0.5f}, {4, 4, 0.2f}, 8);
  Trajectory through({0, 1, 0}, {0, 0, 1}, 10, LayerMask(1u << 0), 150, 0.1f);
  EXPECT_EQ(through.Length(), 150);
  Trajectory stopped({0, 1, 0}, {0, 0, 1}, 10, LayerMask(1u << 8), 150, 0.1f);
  EXPECT_EQ(stopped.Length(), 2);
}

TEST_F(Trajectories, NoPointsAskedGivesAnEmptyPath) {
  for (int count : {0, -3}) {
    Trajectory t({1, 2, 3}, {0, 0, 1}, 10, LayerMask::All(), count, 0.1f);
    EXPECT_EQ(t.Length(), 0);
    EXPECT_TRUE(t.Points().empty());
    EXPECT_EQ(t.Hit().collider.Get(), nullptr);
  }
  // The capture has to exist before the trajectory is built, as the warning comes from
  // construction. A NaN direction leaves one point.
  LogCapture log;
  Trajectory broken({1, 2, 3}, {0, NAN, 1}, 10, LayerMask::All(), 150, 0.1f);
  EXPECT_EQ(broken.Length(), 1);
  EXPECT_EQ(log.Lines(LogLevel::Warning).size(), 1u);
}

TEST_F(Trajectories, LaunchSpeedFollowsTheTextbookRelation) {
  // Level target at 45 degrees: v = sqrt(d |g|).
  EXPECT_NEAR(TrajectoryCalculator::GetShootPowerToPoint({0, 0, 0}, {10, 0, 0}, 45), std::sqrt(10 * 9.81f), 1e-3f);
  // The offset (6, 0, 8) is also 10 long on the ground, so the speed equals that of the case
  // above: only horizontal distance counts, not heading.
  EXPECT_NEAR(TrajectoryCalculator::GetShootPowerToPoint({0, 0, 0}, {6, 0, 8}, 45), 9.9045f, 1e-3f);
  // h = d tan(theta) - g d^2 / (2 v^2 cos^2(theta)) checked for a target below the source.
  const float v = TrajectoryCalculator::GetShootPowerToPoint({0, 5, 0}, {0, 0, 20}, 30);
  const float theta = glm::radians(30.0f);
  // The returned speed is put back into the height formula, which must give the 5 units of drop
  // from source to target.
  EXPECT_NEAR(20 * std::tan(theta) - 9.81f * 400 / (2 * v * v * std::cos(theta) * std::cos(theta)), -5.0f, 1e-3f);
  // No horizontal distance: power 0. On the launch line (no speed can get there) and for
  // values that are not finite: 0 as well, never infinity or NaN.
  EXPECT_EQ(TrajectoryCalculator::GetShootPowerToPoint({0, 0, 0}, {0, 5, 0}, 45), 0.0f);
  EXPECT_EQ(TrajectoryCalculator::GetShootPowerToPoint({0, 0, 0}, {0, 0, 0}, 45), 0.0f);
  // The target lies on the 45-degree line itself, where the divisor is zero in exact arithmetic.
  // Rounding may leave a tiny remainder, so only finiteness is checked.
  const float online = TrajectoryCalculator::GetShootPowerToPoint({0, 0, 0}, {10, 10, 0}, 45);
  EXPECT_TRUE(std::isfinite(online));
  EXPECT_EQ(TrajectoryCalculator::GetShootPowerToPoint({0, 0, 0}, {10, 0, 0}, NAN), 0.0f);
  EXPECT_TRUE(std::isfinite(TrajectoryCalculator::GetShootPowerToPoint({0, 0, 0}, {10, 0, 0}, 90)));
}

TEST_F(Trajectories, TrajectoryToAPointLiftsTheAimAndLandsOnTheTarget) {
  const float rad = glm::radians(30.0f);
  auto lifted = TrajectoryCalculator::GetTrajectoryToPoint({0, 0, 0}, {0, 0, 40}, 30, LayerMask::All());
  EXPECT_NEAR(lifted.Direction().x, 0, 1e-5f);
  EXPECT_NEAR(lifted.Direction().y, std::sin(rad), 1e-5f);
  EXPECT_NEAR(lifted.Direction().z, std::cos(rad), 1e-5f);
  EXPECT_EQ(lifted.Length(), 150);
  // With a floor under the target the path ends on it, at the target.
  auto& floor = Wall({0, -0.5f, 0}, {200, 1, 200});
  auto shot = TrajectoryCalculator::GetTrajectoryToPoint({0, 0.01f, 0}, {10, 0, 0}, 45, LayerMask::All());
  EXPECT_EQ(shot.Hit().collider.Get(), &floor);
  EXPECT_NEAR(shot.Hit().point.x, 10.0f, 0.05f);
  // Straight down onto the source: speed 0 and a free fall.
  auto drop = TrajectoryCalculator::GetTrajectoryToPoint({0, 5, 0}, {0, 0, 0}, 45, LayerMask::All());
  EXPECT_EQ(drop.Speed(), 0.0f);
  ASSERT_GE(drop.Length(), 2);
  // After the first 0.1 s the fall is 0.5 * 9.81 * 0.01, about 0.049, so the second sample is near
  // y = 4.951.
  EXPECT_NEAR(drop.Points()[1].y, 5 - 0.5f * 9.81f * 0.01f, 1e-4f);
  EXPECT_NEAR(drop.Points().back().y, 0.0f, 1e-3f);
  EXPECT_EQ(drop.Points().back().x, 0.0f);
}
