/*
 * Fills and frees one unit spot. A kind goes from the subclass's UnitData into TrySpawnUnit, which
 * builds the template at the place's pose, checks the result and hands it to SetFortressableUnit.
 * That method ties unit, place and fortress together and is also the way in for a unit that
 * already exists. The kind itself is stored by the subclass through SetUnitData.
 */
#include "fortress/UnitPlace.h"

#include <exception>

#include "fortress/Fortress.h"
#include "fortress/FortressableUnit.h"
#include "fortress/Unit.h"
#include "fortress/UnitData.h"
#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/data/Reflect.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"

namespace fortfire {

void UnitPlace::Describe(platform::Reflect<UnitPlace>& r) { r.Inject(&UnitPlace::_diContainer, "_diContainer"); }

void UnitPlace::Initialize(fortfire::Fortress* fortress) {
  // Set before the spawn, because SetFortressableUnit reads the fortress to give the new unit its
  // fraction.
  _fortress = fortress;
  TrySpawnUnit(UnitData());
}

bool UnitPlace::TrySpawnUnit(const fortfire::UnitData* unitData) {
  if (!unitData || IsBusy()) return false;
  if (!_diContainer) {
    platform::Log::Error("[UnitPlace] {0} has no container to build units with", gameObject().Path());
    return false;
  }
  platform::GameObject* object = nullptr;
  try {
    object = _diContainer->Instantiate(unitData->Template(), &transform(), Point(), Rotation());
  } catch (const std::exception& e) {
    platform::Log::Error("[UnitPlace] {0}: the unit {1} cannot be built: {2}", gameObject().Path(),
                         unitData->Name(), e.what());
    return false;
  }
  auto* unit = object->GetComponent<fortfire::FortressableUnit>();
  const char* problem = nullptr;
  if (!unit || !unit->Unit()) {
    problem = "its template has no Unit and FortressableUnit on its root";
  } else if (unit->Unit()->Data() && unit->Unit()->Data() != unitData) {
    // A template that names its own kind would be saved and fought as that kind instead.
    problem = "its template carries a kind of its own";
  }
  if (problem) {
    platform::Log::Error("[UnitPlace] {0}: the unit {1} is refused: {2} ({3})", gameObject().Path(),
                         unitData->Name(), problem, unitData->TemplatePath());
    // The object already stands under this place by now, so a refused one has to be removed again.
    platform::Destroy(*object);
    return false;
  }
  // Stored only now that the unit exists, so a template that fails leaves the place as it was.
  SetUnitData(unitData);
  SetFortressableUnit(unit);
  unit->Unit()->SetData(UnitData());
  return true;
}

void UnitPlace::SetFortressableUnit(fortfire::FortressableUnit* unit) {
  if (!unit) {
    SetUnitData(nullptr);
    _unit = nullptr;
    return;
  }
  unit->transform().SetParent(&transform(), true);
  unit->SetPlace(this);
  if (auto* fortress = Fortress()) unit->Unit()->SetFraction(fortress->Fraction());
  // A unit that brings its own kind changes the kind stored for the place. A freshly built one may
  // have none yet; the kind TrySpawnUnit stored then stays and is given to the unit afterwards.
  if (const auto* data = unit->Unit()->Data()) SetUnitData(data);
  _unit = unit;
}

platform::Vector3 UnitPlace::Point() const { return transform().position(); }

platform::Quaternion UnitPlace::Rotation() const { return transform().rotation(); }

}  // namespace fortfire
