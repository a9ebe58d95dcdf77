#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/Math.h"

namespace platform {

// What the on-screen interface draws in one frame, in screen pixels (x right, y up, origin at
// the bottom left), drawn in order after the 3D scene. The UI fills it; a renderer draws it.
struct UiVertex {
  Vector2 position;
  Vector2 uv;
  Color color;
  bool operator==(const UiVertex&) const = default;
};

struct UiBatch {
  int texture = 0;  // 0: plain white (colour only)
  std::vector<UiVertex> triangles;  // three vertices a triangle
  bool operator==(const UiBatch&) const = default;
};

class UiDrawList {
 public:
  void Clear() { _batches.clear(); }
  void AddTriangles(int texture, const UiVertex* vertices, size_t count) {
    if (_batches.empty() || _batches.back().texture != texture) _batches.push_back(UiBatch{texture, {}});
    auto& t = _batches.back().triangles;
    t.insert(t.end(), vertices, vertices + count);
  }
  // An axis-aligned quad from (x0, y0) to (x1, y1) with UVs u0..u1, v0..v1. A fully see-through
  // quad (touch catchers, faded panels) changes no pixel, so it is left out: on a software
  // rasteriser a full-screen blend costs as much as lighting the whole scene.
  void AddQuad(int texture, Vector2 min, Vector2 max, Color color, Vector2 uvMin = {0, 0},
               Vector2 uvMax = {1, 1}) {
    if (!(color.a > 0.0f)) return;
    UiVertex v[6] = {{min, uvMin, color},
                     {{max.x, min.y}, {uvMax.x, uvMin.y}, color},
                     {max, uvMax, color},
                     {min, uvMin, color},
                     {max, uvMax, color},
                     {{min.x, max.y}, {uvMin.x, uvMax.y}, color}};
    AddTriangles(texture, v, 6);
  }
  const std::vector<UiBatch>& Batches() const { return _batches; }
  size_t VertexCount() const {
    size_t n = 0;
    for (auto& b : _batches) n += b.triangles.size();
    return n;
  }

 private:
  std::vector<UiBatch> _batches;
};

}  // namespace platform
