/*
 * Keeps the shadow switch in the settings store and passes it to the renderer, on construction and
 * on each change.
 */
#include "services/ShadowsSetting.h"

#include "platform/render/RenderSettings.h"
#include "platform/services/PlatformServices.h"

namespace fortfire {

namespace {
constexpr int SHADOWS_ON = 1;
constexpr int SHADOWS_OFF = 0;
}  // namespace

ShadowsSetting::ShadowsSetting() { platform::RenderSettings::SetShadows(Active()); }

// Only a stored 1 counts as on; a missing key reads as 1.
bool ShadowsSetting::Active() const { return platform::Settings().GetInt(ACTIVE_KEY, SHADOWS_ON) == SHADOWS_ON; }

void ShadowsSetting::SetActive(bool value) {
  platform::Settings().SetInt(ACTIVE_KEY, value ? SHADOWS_ON : SHADOWS_OFF);
  platform::RenderSettings::SetShadows(value);
}

}  // namespace fortfire
