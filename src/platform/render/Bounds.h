#pragma once
#include <cmath>

#include "platform/math/Math.h"

namespace platform {

// An axis-aligned box: a centre and half its size on each axis.
struct Bounds {
  Vector3 center{0.0f};
  Vector3 extents{0.0f};

  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  Vector3 size() const { return extents * 2.0f; }
  static Bounds FromMinMax(const Vector3& min, const Vector3& max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
  // The box around this one after a transform (rotations grow it to stay axis-aligned).
  Bounds Transformed(const Matrix4& m) const {
    const Vector3 c(m * Vector4(center, 1.0f));
    Vector3 e(0.0f);
    for (int col = 0; col < 3; ++col)
      for (int row = 0; row < 3; ++row) e[row] += std::abs(m[col][row]) * extents[col];
    return {c, e};
  }
  bool operator==(const Bounds&) const = default;
};

}  // namespace platform
