#include "services/ShadowsSetting.h"

#include "platform/render/RenderSettings.h"
#include "platform/services/PlatformServices.h"

namespace fortfire {

namespace {
constexpr int TRUE_VALUE = 1;
constexpr int FALSE_VALUE = 0;
}  // namespace

ShadowsSetting::ShadowsSetting() { platform::RenderSettings::SetShadows(Active()); }

bool ShadowsSetting::Active() const { return platform::Settings().GetInt(ACTIVE_KEY, TRUE_VALUE) == TRUE_VALUE; }

void ShadowsSetting::SetActive(bool value) {
  platform::Settings().SetInt(ACTIVE_KEY, value ? TRUE_VALUE : FALSE_VALUE);
  platform::RenderSettings::SetShadows(value);
}

}  // namespace fortfire
