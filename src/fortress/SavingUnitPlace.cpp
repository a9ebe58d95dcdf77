/*
 * Keeps a place's unit kind both in memory and, by name, in the settings store. Awake refuses an
 * empty id, since the id makes up the store key; reads fill the memory copy on first use and
 * writes update both.
 */
#include "fortress/SavingUnitPlace.h"

#include "fortress/UnitData.h"
#include "fortress/UnitsDataBase.h"
#include "platform/core/GameObject.h"
#include "platform/data/DataError.h"
#include "platform/data/Reflect.h"
#include "platform/log/Log.h"
#include "platform/services/PlatformServices.h"
#include "platform/storage/SettingsStore.h"

namespace fortfire {

PLATFORM_COMPONENT(SavingUnitPlace);

void SavingUnitPlace::Describe(platform::Reflect<SavingUnitPlace>& r) {
  r.Base<UnitPlace>();
  r.Field("_id", &SavingUnitPlace::_id);
}

void SavingUnitPlace::Awake() {
  if (!_id.empty()) return;
  const std::string message = "SavingUnitPlace of \"" + gameObject().Path() + "\": a saving place needs an id";
  platform::Log::Error("{0}", message);
  throw platform::DataError(gameObject().Path(), "/components/SavingUnitPlace/_id", message);
}

const fortfire::UnitData* SavingUnitPlace::UnitData() const {
  // Only a found kind is remembered; while the place is empty, each call reads the store again.
  if (_unitData) return _unitData;
  const std::string name = platform::Settings().GetString(Key(), NULL_VALUE);
  if (name.empty()) return nullptr;
  _unitData = UnitsDataBase::GetUnitDataByName(name);
  return _unitData;
}

void SavingUnitPlace::SetUnitData(const fortfire::UnitData* data) {
  _unitData = data;
  platform::Settings().SetString(Key(), data ? data->Name() : NULL_VALUE);
}

}  // namespace fortfire
