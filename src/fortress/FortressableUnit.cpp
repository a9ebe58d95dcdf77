/*
 * Ties a unit to its place and passes the fortress's settings on to it. SetPlace stores the place,
 * then hands over the side's material and launch-power range. The fortress is looked up through
 * the place each time rather than stored, so the answer follows the unit as it moves.
 */
#include "fortress/FortressableUnit.h"

#include "effects/Extensions.h"
#include "effects/MaterialSetter.h"
#include "fortress/Fortress.h"
#include "fortress/Unit.h"
#include "fortress/UnitPlace.h"
#include "platform/core/GameObject.h"
#include "platform/data/Reflect.h"
#include "platform/log/Log.h"
#include "platform/render/MeshRenderer.h"

namespace fortfire {

PLATFORM_COMPONENT(FortressableUnit);

void FortressableUnit::Describe(platform::Reflect<FortressableUnit>& r) {
  r.Field("_teamMeshRenderers", &FortressableUnit::_teamMeshRenderers);
  r.Field("_teamMaterialSetters", &FortressableUnit::_teamMaterialSetters);
}

void FortressableUnit::Awake() { _unit = GetComponent<fortfire::Unit>(); }

void FortressableUnit::SetPlace(UnitPlace* place) {
  _place = place;
  // Clearing the place leaves the material and power range as they were.
  if (!place) return;
  fortfire::Fortress* fortress = place->Fortress();
  if (!fortress) return;
  SetViewMaterial(fortress->UnitsViewMaterial());
  if (auto* unit = _unit.Get()) unit->SetAttackPowerRange(fortress->AttackPowerInterval());
}

void FortressableUnit::SetViewMaterial(platform::Material* material) {
  // Warns only if both lists are empty; one filled list is enough, and null entries in it are
  // skipped.
  if (_teamMeshRenderers.empty() && _teamMaterialSetters.empty()) {
    platform::Log::Warning("[Unit: (" + gameObject().name() + ")] There is no teamMeshRenderers to set ViewMaterial!");
    return;
  }
  for (auto& renderer : _teamMeshRenderers)
    if (auto* r = renderer.Get()) Extensions::SetMaterial(*r, 0, material);
  for (auto& setter : _teamMaterialSetters)
    if (auto* s = setter.Get()) s->TrySetMaterial(material);
}

IFortress* FortressableUnit::Fortress() const { return OwnerFortress(); }

fortfire::Fortress* FortressableUnit::OwnerFortress() const {
  auto* place = _place.Get();
  return place ? place->Fortress() : nullptr;
}

}  // namespace fortfire
