#pragma once
#include "platform/math/Math.h"

namespace platform {

// A half-line: origin plus distance times direction (unit length).
struct Ray {
  Vector3 origin{0.0f};
  Vector3 direction{0.0f, 0.0f, 1.0f};
  Ray() = default;
  Ray(const Vector3& o, const Vector3& d) : origin(o), direction(glm::normalize(d)) {}
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace platform
