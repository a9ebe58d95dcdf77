/*
 * Supplies the default sky, the fog amount at a distance and the return to default scene values,
 * all on static state shared by the whole program.
 */
#include "platform/render/RenderSettings.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Material.h"

namespace platform {

Material& RenderSettings::DefaultSkybox() {
  // Built on first use and kept; Reset drops only the pointer to a custom sky, so changes made to
  // this material persist.
  static Material* sky = [] {
    static Material m;
    m.SetSkyColors({0.27f, 0.55f, 0.95f, 1}, {0.72f, 0.86f, 0.98f, 1}, {0.55f, 0.62f, 0.68f, 1});
    m.SetUnlit(true);
    return &m;
  }();
  return *sky;
}

Material* RenderSettings::skybox() { return _skybox ? _skybox : &DefaultSkybox(); }

float RenderSettings::FogFactor(float distance) {
  if (!_fog) return 0.0f;
  float f = 0.0f;
  switch (_fogMode) {
    case FogMode::Linear:
      // With start 40 and end 250, distance 145 gives 105 / 210 = 0.5. An end not beyond the start
      // becomes a hard step instead of a division by zero.
      f = _fogEnd > _fogStart ? (distance - _fogStart) / (_fogEnd - _fogStart) : (distance >= _fogEnd ? 1.0f : 0.0f);
      break;
    case FogMode::Exponential:
      f = 1.0f - std::exp(-_fogDensity * distance);
      break;
    case FogMode::ExponentialSquared:
      f = 1.0f - std::exp(-(_fogDensity * distance) * (_fogDensity * distance));
      break;
  }
  return std::clamp(f, 0.0f, 1.0f);
}

void RenderSettings::Reset() {
  _skybox = nullptr;
  _fog = false;
  _fogColor = {0.75f, 0.85f, 0.95f, 1.0f};
  _fogMode = FogMode::Linear;
  _fogDensity = 0.01f;
  _fogStart = 40.0f;
  _fogEnd = 250.0f;
  _ambient = {0.3f, 0.32f, 0.38f, 1.0f};
}

}  // namespace platform
