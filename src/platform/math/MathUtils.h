#pragma once
// Rotation and interpolation helpers on top of glm, with the engine's conventions:
// x right, y up, z forward; angles in degrees; Euler angles applied z, then x, then y.
#include <limits>

#include "platform/math/Math.h"

namespace platform {

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The rotation that maps +z to `forward` and turns +y towards `up` (x = up x forward).
// A zero forward gives the identity; an up parallel to forward falls back to another up.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3(0, 1, 0));

// The inverse of EulerToQuaternion: degrees with x in [-90, 90] and y, z in (-180, 180].
Vector3 QuaternionToEuler(const Quaternion& rotation);

// A rotation of `degrees` about `axis` (normalised here; a zero axis gives the identity).
Quaternion AngleAxis(float degrees, const Vector3& axis);

// Unsigned angle in degrees between two vectors (0 when either is zero).
float Angle(const Vector3& from, const Vector3& to);
// Unsigned angle in degrees between two rotations.
float Angle(const Quaternion& a, const Quaternion& b);

// Interpolation with t clamped to [0, 1].
float Lerp(float a, float b, float t);
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
// Spherical interpolation of directions: the angle and the length are interpolated.
Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
// Where t lies between a and b, clamped to [0, 1] (0 when a == b).
float InverseLerp(float a, float b, float value);

// Steps from current to target by at most maxDelta (never overshoots).
float MoveTowards(float current, float target, float maxDelta);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);
// Turns from one rotation to another by at most maxDegrees.
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);

// Critically damped spring towards target. The caller keeps `velocity` between calls;
// `smoothTime` is roughly the time to reach the target; `deltaTime` the frame step.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = kInfinity);
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float deltaTime, float maxSpeed = kInfinity);

// The vector shortened to maxLength when it is longer.
Vector3 ClampMagnitude(const Vector3& v, float maxLength);
// The part of v that lies in the plane with the given normal.
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
// The part of v along onNormal.
Vector3 Project(const Vector3& v, const Vector3& onNormal);

// True when every component is finite (no NaN, no infinity).
bool IsFinite(float v);
bool IsFinite(const Vector3& v);
bool IsFinite(const Quaternion& q);

}  // namespace platform
