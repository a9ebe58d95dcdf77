/*
 * Adds the designed unit kind to the fields UnitPlace describes, so level data can fill it in.
 */
#include "fortress/SettingUnitPlace.h"

#include "fortress/UnitData.h"
#include "platform/data/Reflect.h"

namespace fortfire {

PLATFORM_COMPONENT(SettingUnitPlace);

void SettingUnitPlace::Describe(platform::Reflect<SettingUnitPlace>& r) {
  r.Base<UnitPlace>();
  r.Field("_unitData", &SettingUnitPlace::_unitData);
}

}  // namespace fortfire
