#include "platform/render/SkyRows.h"

#include <algorithm>
#include <cmath>

#include "platform/render/PrimitiveMesh.h"

namespace platform {

namespace {

// A plane's outline in clip space, cut at the near and far planes (what lies past them is not
// drawn, so it covers nothing).
std::vector<Vector4> ClippedOutline(const CameraDraw& c, const MeshDraw& plane) {
  const Vector3 e = PrimitiveMesh::Get(PrimitiveType::Plane).extents();
  const Matrix4 toClip = c.projection * c.view * plane.model;
  std::vector<Vector4> poly;
  for (const auto& [x, z] : {std::pair(-e.x, -e.z), std::pair(e.x, -e.z), std::pair(e.x, e.z), std::pair(-e.x, e.z)})
    poly.push_back(toClip * Vector4(x, 0, z, 1));
  // Inside the near plane is z >= -w, inside the far one z <= w.
  for (const float side : {1.0f, -1.0f}) {
    std::vector<Vector4> kept;
    for (size_t i = 0; i < poly.size(); ++i) {
      const Vector4& a = poly[i];
      const Vector4& b = poly[(i + 1) % poly.size()];
      const float da = a.w + side * a.z, db = b.w + side * b.z;
      if (da >= 0) kept.push_back(a);
      if ((da >= 0) != (db >= 0)) kept.push_back(a + (b - a) * (da / (da - db)));
    }
    poly = std::move(kept);
  }
  return poly;
}

// Whether the outline (convex, on the screen in pixels) holds the whole width of row `y`.
bool SpansRow(const std::vector<Vector2>& outline, float y, float width) {
  float lo = INFINITY, hi = -INFINITY;
  for (size_t i = 0; i < outline.size(); ++i) {
    const Vector2& a = outline[i];
    const Vector2& b = outline[(i + 1) % outline.size()];
    if ((a.y > y) == (b.y > y)) continue;
    const float x = a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y);
    lo = std::min(lo, x);
    hi = std::max(hi, x);
  }
  return lo <= -1.0f && hi >= width + 1.0f;  // a pixel to spare on either side
}

}  // namespace

PixelRect SkyRows(const CameraDraw& c, const std::vector<const MeshDraw*>& coverers) {
  const PixelRect all{0, 0, c.width, c.height};
  int bottom = 0, top = c.height;  // the rows left to the sky: [bottom, top)
  for (const MeshDraw* plane : coverers) {
    if (plane->runtime || plane->mesh != PrimitiveType::Plane) continue;
    const std::vector<Vector4> clipped = ClippedOutline(c, *plane);
    if (clipped.size() < 3) continue;
    std::vector<Vector2> outline;
    bool finite = true;
    for (const Vector4& p : clipped) {
      if (!(p.w > 1e-6f)) finite = false;
      outline.push_back({(p.x / p.w * 0.5f + 0.5f) * static_cast<float>(c.width),
                         (p.y / p.w * 0.5f + 0.5f) * static_cast<float>(c.height)});
    }
    if (!finite) continue;
    // A row counts as covered when the plane spans it at its bottom and top edges: the outline is
    // convex, so then every pixel centre between is inside.
    auto covered = [&](int row) {
      return SpansRow(outline, static_cast<float>(row) - 0.5f, static_cast<float>(c.width)) &&
             SpansRow(outline, static_cast<float>(row) + 1.5f, static_cast<float>(c.width));
    };
    while (bottom < top && covered(bottom)) ++bottom;
    while (top > bottom && covered(top - 1)) --top;
  }
  if (bottom >= top) return {};
  return {all.x0, bottom, all.x1, top};
}

}  // namespace platform
