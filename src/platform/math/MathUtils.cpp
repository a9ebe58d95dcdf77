/*
 * Computes rotations, angles, interpolation steps and damped motion on glm types. Degenerate input
 * such as zero vectors or parallel directions is caught before it reaches a division or a
 * normalisation, and cosines are clamped before acos, which gives NaN just outside its range. The
 * functions keep no state; SmoothDamp's velocity lives with its caller.
 */
#include "platform/math/MathUtils.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr float kEpsilon = 1e-6f;

// fmod leaves a value strictly between -360 and 360, so one correction is enough: 270 becomes -90,
// and -180 becomes 180.
float WrapDegrees(float d) {
  d = std::fmod(d, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}
}  // namespace

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  const float length = glm::length(forward);
  // Written as a negated test so that a NaN length also ends here.
  if (!(length > kEpsilon)) return kIdentityRotation;
  const Vector3 f = forward / length;
  Vector3 x = glm::cross(up, f);
  if (glm::length(x) < kEpsilon) {
    // Up is parallel to forward: any perpendicular up will do, prefer world z then x.
    x = glm::cross(std::abs(f.z) < 0.9f ? Vector3(0, 0, 1) : Vector3(1, 0, 0), f);
  }
  x = glm::normalize(x);
  // Already of unit length, since f and x are perpendicular unit vectors.
  const Vector3 y = glm::cross(f, x);
  glm::mat3 m(x, y, f);  // columns
  return glm::normalize(glm::quat_cast(m));
}

Vector3 QuaternionToEuler(const Quaternion& rotation) {
  // R = Ry * Rx * Rz; m[col][row].
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  // For this rotation order the element is -sin(x), and the z column is (sin y cos x, -sin x, cos
  // y cos x), from which y is read below.
  const float m12 = m[2][1];
  const float sx = std::clamp(-m12, -1.0f, 1.0f);
  float x = std::asin(sx), y = 0, z = 0;
  // Near 90 degrees cos x vanishes and both atan2 calls would work on rounding noise. The limit
  // lies at about 89.7 degrees.
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: z and y turn about the same axis, put it all in y.
    y = std::atan2(-m[0][2], m[0][0]);
  }
  return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
  const float length = glm::length(axis);
  if (!(length > kEpsilon)) return kIdentityRotation;
  return glm::angleAxis(glm::radians(degrees), axis / length);
}

float Angle(const Vector3& from, const Vector3& to) {
  const float lengths = glm::length(from) * glm::length(to);
  if (!(lengths > 1e-15f)) return 0.0f;
  const float c = std::clamp(glm::dot(from, to) / lengths, -1.0f, 1.0f);
  return glm::degrees(std::acos(c));
}

float Angle(const Quaternion& a, const Quaternion& b) {
  // q and -q are the same rotation, hence the absolute value. The dot product is the cosine of
  // half the angle: 0.7071 gives 45, doubled to 90 degrees.
  const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  return glm::degrees(2.0f * std::acos(d));
}

float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return glm::normalize(glm::slerp(a, b, std::clamp(t, 0.0f, 1.0f)));
}

// Direction and length are blended apart: halfway from (2, 0, 0) to (0, 4, 0) is a turn of 45
// degrees at length 3.
Vector3 Slerp(const Vector3& a, const Vector3& b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  const float la = glm::length(a), lb = glm::length(b);
  // A zero vector has no direction to turn from, so the blend is straight.
  if (la < kEpsilon || lb < kEpsilon) return Lerp(a, b, t);
  const Vector3 na = a / la, nb = b / lb;
  const float angle = std::acos(std::clamp(glm::dot(na, nb), -1.0f, 1.0f));
  Vector3 axis = glm::cross(na, nb);
  if (glm::length(axis) < kEpsilon) {
    // The cross product vanishes for equal and for opposite directions alike; the angle tells them
    // apart.
    if (angle < 1e-3f) return Lerp(a, b, t);
    // Opposite directions: turn about any perpendicular axis.
    axis = glm::cross(na, std::abs(na.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0));
  }
  const Quaternion turn = glm::angleAxis(angle * t, glm::normalize(axis));
  return (turn * na) * (la + (lb - la) * t);
}

float InverseLerp(float a, float b, float value) {
  // Avoids dividing by zero. A falling range works too: 7.5 between 10 and 0 gives 0.25.
  if (a == b) return 0.0f;
  return std::clamp((value - a) / (b - a), 0.0f, 1.0f);
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
  const Vector3 d = target - current;
  const float distance = glm::length(d);
  if (distance <= maxDelta || distance < kEpsilon) return target;
  return current + d / distance * maxDelta;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  const float angle = Angle(from, to);
  if (angle < 1e-4f) return to;
  // Turns the step into a fraction of the whole angle: 30 degrees out of 90 is t = 1/3.
  return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
  // Critically damped spring, integrated with a Pade approximation of exp(-omega * dt).
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float goal = target;
  // Limiting the gap limits the speed, as the spring's pull grows with the gap. An infinite
  // maxSpeed leaves it alone.
  const float maxChange = maxSpeed * smoothTime;
  const float change = std::clamp(current - target, -maxChange, maxChange);
  // Moves the target to the limited gap; goal keeps the real one for the overshoot test.
  target = current - change;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // Never overshoot the goal.
  if ((goal - current > 0.0f) == (output > goal)) {
    output = goal;
    // Output equals goal by now, so the velocity becomes zero; the test avoids 0 / 0 on a zero
    // step.
    velocity = deltaTime > 0 ? (output - goal) / deltaTime : 0.0f;
  }
  return output;
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float deltaTime, float maxSpeed) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const Vector3 goal = target;
  // Limits the length and not each component, so the direction of travel is kept.
  const Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
  const Vector3 moved = current - change;
  const Vector3 temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  Vector3 output = moved + (change + temp) * decay;
  // Positive when the output lies beyond the goal as seen from current.
  if (glm::dot(goal - current, output - goal) > 0.0f) {
    output = goal;
    velocity = Vector3(0.0f);
  }
  return output;
}

Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
  const float length = glm::length(v);
  if (length <= maxLength || !(length > 0.0f)) return v;
  return v * (maxLength / length);
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) { return v - Project(v, planeNormal); }

Vector3 Project(const Vector3& v, const Vector3& onNormal) {
  const float n2 = glm::dot(onNormal, onNormal);
  // A zero normal yields zero, so ProjectOnPlane then returns v unchanged. Other normals need no
  // unit length, because n2 divides it out.
  if (!(n2 > 1e-12f)) return Vector3(0.0f);
  return onNormal * (glm::dot(v, onNormal) / n2);
}

bool IsFinite(float v) { return std::isfinite(v); }
bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool IsFinite(const Quaternion& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace platform
