/*
 * Checks the rotation, vector and interpolation helpers against values worked out by hand,
 * including degenerate input such as zero vectors. Vectors are compared per component within a
 * tolerance, and rotations by what they do, since different numbers can describe the same one. The
 * smoothing test steps a scalar and a vector side by side so that each confirms the other.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/MathUtils.h"

using namespace platform;

namespace {
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
// q and -q are the same rotation, so a dot product of either 1 or -1 counts as equal.
void ExpectSameRotation(const Quaternion& a, const Quaternion& b) {
  EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-4f);
}
}  // namespace

TEST(MathRotation, AngleAxisLiftsForwardAboutItsRight) {
  // The right of (0, 0, 1) in the aim convention is (-1, 0, 0): 30 degrees lift it by 30.
  const float rad = glm::radians(30.0f);
  ExpectNear(AngleAxis(30, Vector3(-1, 0, 0)) * Vector3(0, 0, 1), Vector3(0, std::sin(rad), std::cos(rad)));
  ExpectNear(AngleAxis(90, Vector3(0, 1, 0)) * Vector3(0, 0, 1), Vector3(1, 0, 0));
  // A zero axis gives no direction to turn about, so the result is no rotation.
  ExpectSameRotation(AngleAxis(45, Vector3(0)), kIdentityRotation);
}

TEST(MathRotation, LookRotationMapsForwardAndKeepsUp) {
  struct Case { Vector3 forward, up; };
  // The last two cases are a forward that is not unit length and one parallel to the asked up.
  for (auto c : {Case{{1, 0, 0}, {0, 1, 0}}, Case{{0, 0, -1}, {0, 1, 0}}, Case{{1, 1, 1}, {0, 1, 0}},
                 Case{{0, 0, 5}, {0, 1, 0}}, Case{{0, 1, 0}, {0, 1, 0}}}) {
    const Quaternion q = LookRotation(c.forward, c.up);
    ExpectNear(q * Vector3(0, 0, 1), glm::normalize(c.forward));
    const Vector3 up = q * Vector3(0, 1, 0);
    // Up stays in the plane of forward and the asked up, on its side (unless they are parallel).
    if (glm::length(glm::cross(c.forward, c.up)) > 1e-3f) {
      EXPECT_NEAR(glm::dot(up, glm::cross(c.forward, c.up)), 0.0f, 1e-4f);
      EXPECT_GT(glm::dot(up, c.up), 0.0f);
    }
  }
  ExpectSameRotation(LookRotation(Vector3(0)), kIdentityRotation);
}

TEST(MathRotation, EulerRoundTripsInTheZThenXThenYOrder) {
  ExpectNear(EulerToQuaternion({0, 90, 0}) * Vector3(0, 0, 1), Vector3(1, 0, 0));
  ExpectNear(EulerToQuaternion({-90, 0, 0}) * Vector3(0, 0, 1), Vector3(0, 1, 0));
  // At x = 90 or -90 the y and z turns share an axis, so many angle triples give the same
  // rotation. The loop therefore compares rotations, not angles.
  for (Vector3 e : {Vector3(30, 45, 60), Vector3(-20, 170, 5), Vector3(89, -120, 10), Vector3(0, 0, -90),
                    Vector3(90, 30, 0), Vector3(-90, 0, 45)}) {
    const Quaternion q = EulerToQuaternion(e);
    const Vector3 back = QuaternionToEuler(q);
    ExpectSameRotation(EulerToQuaternion(back), q);
    EXPECT_GE(back.x, -90.0f);
    EXPECT_LE(back.x, 90.0f);
  }
  ExpectNear(QuaternionToEuler(EulerToQuaternion({30, 45, 60})), Vector3(30, 45, 60), 1e-3f);
}

TEST(MathVectors, AnglesProjectionsAndClamps) {
  EXPECT_NEAR(Angle(Vector3(1, 0, 0), Vector3(0, 1, 0)), 90.0f, 1e-4f);
  EXPECT_NEAR(Angle(Vector3(1, 0, 0), Vector3(-2, 0, 0)), 180.0f, 1e-3f);
  EXPECT_FLOAT_EQ(Angle(Vector3(0), Vector3(1, 0, 0)), 0.0f);
  EXPECT_NEAR(Angle(EulerToQuaternion({0, 30, 0}), EulerToQuaternion({0, 90, 0})), 60.0f, 1e-3f);
  // The normal has length 5, yet the result only loses its y part: the normal's length must not
  // matter.
  ExpectNear(ProjectOnPlane({1, 2, 3}, {0, 5, 0}), {1, 0, 3});
  // The length is 5, so the vector shrinks to a fifth; the next one is already short enough and
  // stays.
  ExpectNear(ClampMagnitude({3, 4, 0}, 1), {0.6f, 0.8f, 0});
  ExpectNear(ClampMagnitude({0.3f, 0, 0}, 1), {0.3f, 0, 0});
  // Direction and length are blended separately: halfway between the axes, with a length of 1.5
  // between 1 and 2.
  ExpectNear(Slerp(Vector3(1, 0, 0), Vector3(0, 0, 2), 0.5f), Vector3(std::sqrt(0.5f), 0, std::sqrt(0.5f)) * 1.5f);
}

TEST(MathInterpolation, LerpAndMoveTowardsNeverOvershoot) {
  EXPECT_FLOAT_EQ(Lerp(2, 4, 0.25f), 2.5f);
  // The fraction is held to the range 0 to 1, so 3 gives the end and -1 the start.
  EXPECT_FLOAT_EQ(Lerp(2, 4, 3), 4);
  EXPECT_FLOAT_EQ(Lerp(2, 4, -1), 2);
  EXPECT_FLOAT_EQ(MoveTowards(0, 1, 0.3f), 0.3f);
  EXPECT_FLOAT_EQ(MoveTowards(0.9f, 1, 0.3f), 1);
  EXPECT_FLOAT_EQ(MoveTowards(0, -1, 0.3f), -0.3f);
  // The target is 5 away, so a step of 1 covers a fifth of (3, 4, 0); a step of 10 stops at the
  // target.
  ExpectNear(MoveTowards(Vector3(0), Vector3(3, 4, 0), 1), Vector3(0.6f, 0.8f, 0));
  ExpectNear(MoveTowards(Vector3(0), Vector3(3, 4, 0), 10), Vector3(3, 4, 0));
  EXPECT_FLOAT_EQ(InverseLerp(2, 4, 3), 0.5f);
}

TEST(MathInterpolation, SmoothDampIsCriticallyDampedAndArrives) {
  // A critically damped spring keeps (1 + 2) e^-2 of the gap after one smoothing time.
  float value = 0, velocity = 0, previous = 0;
  Vector3 v(0), vVelocity(0);
  // 25 steps of 0.02 make 0.5, exactly one smoothing time, after which the value should be about
  // 5.94. The velocities carry over between calls, so each follower needs its own.
  for (int i = 0; i < 25; ++i) {
    value = SmoothDamp(value, 10, velocity, 0.5f, 0.02f);
    v = SmoothDamp(v, Vector3(0, 0, 10), vVelocity, 0.5f, 0.02f);
    EXPECT_GE(value, previous);
    previous = value;
  }
  EXPECT_NEAR(value, 10 * (1 - 3 * std::exp(-2.0f)), 0.1f);
  EXPECT_NEAR(v.z, value, 1e-3f);
  // Another ten smoothing times, in which the value must close in on 10 without ever passing it.
  for (int i = 0; i < 250; ++i) {
    value = SmoothDamp(value, 10, velocity, 0.5f, 0.02f);
    v = SmoothDamp(v, Vector3(0, 0, 10), vVelocity, 0.5f, 0.02f);
    EXPECT_LE(value, 10.0f);
    EXPECT_LE(v.z, 10.0f);
  }
  EXPECT_NEAR(value, 10, 1e-2f);
  EXPECT_NEAR(v.z, 10, 1e-2f);
  // A speed limit caps the pace.
  float limited = 0, limitedVelocity = 0;
  limited = SmoothDamp(limited, 100, limitedVelocity, 0.1f, 0.02f, 5.0f);
  EXPECT_LE(limited, 5.0f * 0.02f * 1.5f);
}
