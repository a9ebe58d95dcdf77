/*
 * Picks which lamps touch a box, and cuts a wide plane into a grid of smaller draws whose own
 * boxes can be tested the same way. Both work only from their arguments and keep no state.
 */
#include "platform/render/LampLists.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/PrimitiveMesh.h"

namespace platform {

namespace {
constexpr int MOST_TILES_A_SIDE = 8;
}

LampSet LampsReaching(const std::vector<PointLightDraw>& lamps, const Bounds& bounds) {
  LampSet set;
  // Lamps past MAX_POINT_LIGHTS are ignored, which keeps the writes inside the fixed index array.
  const size_t n = std::min(lamps.size(), static_cast<size_t>(Light::MAX_POINT_LIGHTS));
  for (size_t i = 0; i < n; ++i) {
    const PointLightDraw& lamp = lamps[i];
    // Distance from the lamp to the nearest point of the box.
    const Vector3 nearest = glm::clamp(lamp.position, bounds.min(), bounds.max());
    const Vector3 away = lamp.position - nearest;
    // A lamp inside the box is at distance 0; one exactly at its range is left out.
    if (glm::dot(away, away) < lamp.range * lamp.range)
      set.index[static_cast<size_t>(set.count++)] = static_cast<uint8_t>(i);
  }
  return set;
}

std::vector<MeshDraw> GroundTilesForLamps(const MeshDraw& draw, const std::vector<PointLightDraw>& lamps) {
  if (draw.runtime || draw.mesh != PrimitiveType::Plane || lamps.empty()) return {};
  float range = 0;
  for (const auto& lamp : lamps) range = std::max(range, lamp.range);
  // The plane's two sides in the world: its local x and z axes, 10 units long.
  const Vector3 side = PrimitiveMesh::Get(PrimitiveType::Plane).extents() * 2.0f;
  const float wide =
      std::max(glm::length(Vector3(draw.model[0])) * side.x, glm::length(Vector3(draw.model[2])) * side.z);
  // Written as negated comparisons so that a NaN also ends here.
  if (!(range > 0) || !(wide > 4.0f * range)) return {};
  // With range 8 and a side of 100, 100 / 16 rounds up to 7, giving 49 tiles. Past the cap of 8 a
  // side, tiles grow wider than two ranges.
  const int n = std::clamp(static_cast<int>(std::ceil(wide / (2.0f * range))), 2, MOST_TILES_A_SIDE);
  const Bounds local{Vector3(0.0f), PrimitiveMesh::Get(PrimitiveType::Plane).extents()};
  std::vector<MeshDraw> tiles;
  tiles.reserve(static_cast<size_t>(n * n));
  const float step = side.x / static_cast<float>(n);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      MeshDraw tile = draw;
      const Vector3 centre(-side.x / 2 + (static_cast<float>(i) + 0.5f) * step, 0,
                           -side.z / 2 + (static_cast<float>(j) + 0.5f) * side.z / static_cast<float>(n));
      // The shrink and shift apply in the plane's local space, before the model matrix, so the
      // tiles follow its rotation and scale.
      tile.model = draw.model * glm::scale(glm::translate(Matrix4(1.0f), centre),
                                           Vector3(1.0f / static_cast<float>(n), 1.0f, 1.0f / static_cast<float>(n)));
      // The copied bounds still cover the whole plane.
      tile.bounds = local.Transformed(tile.model);
      tiles.push_back(tile);
    }
  return tiles;
}

}  // namespace platform
