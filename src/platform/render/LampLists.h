#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/render/Light.h"
#include "platform/render/RenderFrame.h"

namespace platform {

// The lamps of a frame that reach one mesh. A mesh adds up only these at its pixels, so a lamp
// costs only the meshes it lights, not every pixel on screen.
struct LampSet {
  std::array<uint8_t, Light::MAX_POINT_LIGHTS> index{};  // into the frame's lamps, nearest first there
  int count = 0;
  bool operator==(const LampSet&) const = default;  // the slots past `count` stay 0
};

// The lamps whose range touches the box.
LampSet LampsReaching(const std::vector<PointLightDraw>& lamps, const Bounds& bounds);

// A wide ground lit by lamps, cut into tiles of about two lamp ranges a side so that each tile
// adds up only the lamps near it. Returns the tiles' draws (the same mesh, colour and layer) for a
// built-in plane wider than that with lamps about, and nothing otherwise.
std::vector<MeshDraw> GroundTilesForLamps(const MeshDraw& draw, const std::vector<PointLightDraw>& lamps);

}  // namespace platform
