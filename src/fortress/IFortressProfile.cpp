/*
 * Keeps the base-expanded flag in the settings store as 1 or 0; a missing key or any other number
 * reads as not expanded.
 */
#include "fortress/IFortressProfile.h"

#include "platform/services/PlatformServices.h"
#include "platform/storage/SettingsStore.h"

namespace fortfire {

bool SettingsFortressProfile::IsBaseExpanded() const {
  return platform::Settings().GetInt(BASE_EXPANDED_KEY, 0) == 1;
}

void SettingsFortressProfile::SetIsBaseExpanded(bool value) {
  platform::Settings().SetInt(BASE_EXPANDED_KEY, value ? 1 : 0);
  _baseExpandedChanged.Raise();
}

}  // namespace fortfire
