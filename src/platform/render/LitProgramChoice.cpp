#include "platform/render/LitProgramChoice.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr int LINEAR_FOG = 1;
// Metres kept between a box and the fog's start: the distance a pixel works out is interpolated
// across its triangle, a little off the exact one.
constexpr float FOG_MARGIN = 0.5f;
}  // namespace

bool FogLeavesUntouched(const FrameLighting& l, const Vector3& eye, const Bounds& box) {
  if (l.fogMode == 0) return true;
  if (l.fogMode != LINEAR_FOG || !(l.fogEnd > l.fogStart)) return false;
  // The farthest corner of the box from the eye.
  const Vector3 far = glm::max(glm::abs(box.min() - eye), glm::abs(box.max() - eye));
  const float reach = glm::length(far);
  return std::isfinite(reach) && reach < l.fogStart - FOG_MARGIN;
}

LitProgramChoice ChooseLitProgram(const FrameLighting& l, bool shadows, const Vector3& eye, const MeshDraw& d) {
  LitProgramChoice choice;
  choice.lamps = d.unlit ? LampSet{} : LampsReaching(l.pointLights, d.bounds);
  choice.key = MeshShaderKey{.fogMode = FogLeavesUntouched(l, eye, d.bounds) ? 0 : l.fogMode,
                             .shadows = shadows,
                             .pointLights = MeshShaderKey::PointLightSlots(choice.lamps.count)};
  return choice;
}

}  // namespace platform
