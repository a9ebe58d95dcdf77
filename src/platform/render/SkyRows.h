#pragma once
#include <vector>

#include "platform/render/RenderFrame.h"
#include "platform/render/StillFrame.h"

namespace platform {

// The rows of a camera's picture where the sky can still show once the opaque meshes are drawn:
// all of them but the band at the bottom (or top) that one opaque plane, a ground, covers from
// edge to edge. Drawn only there, the sky no longer pays a depth test at every pixel of the
// ground, which on a software rasteriser costs as much as drawing it.
// `coverers` are the planes that are drawn whole (not cut into tiles): only they are sure to
// leave no pixel uncovered.
PixelRect SkyRows(const CameraDraw& camera, const std::vector<const MeshDraw*>& coverers);

}  // namespace platform
