/*
 * Copies the component's values into the static RenderSettings, replacing whatever was set before;
 * later changes to the fields show only after another Apply.
 */
#include "platform/render/SceneLighting.h"

namespace platform {

PLATFORM_COMPONENT(SceneLighting);

void SceneLighting::Apply() const {
  RenderSettings::SetSkybox(_skybox);
  RenderSettings::SetFog(_fog);
  RenderSettings::SetFogColor(_fogColor);
  RenderSettings::SetFogMode(_fogMode);
  RenderSettings::SetFogDensity(_fogDensity);
  RenderSettings::SetFogStartDistance(_fogStart);
  RenderSettings::SetFogEndDistance(_fogEnd);
  RenderSettings::SetAmbientLight(_ambientLight);
}

}  // namespace platform
