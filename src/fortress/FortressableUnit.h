#pragma once
#include <vector>

#include "contracts/IFortress.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform {
class Material;
class MeshRenderer;
template <class T> class Reflect;
}  // namespace platform

namespace fortfire {

class Fortress;
class MaterialSetter;
class Unit;
class UnitPlace;

// Links a unit to the place it stands on and so to its fortress; dresses it in the side's
// colour. Sits on the root of every unit template beside the Unit.
class FortressableUnit : public platform::Behaviour, public IFortressable {
 public:
  static void Describe(platform::Reflect<FortressableUnit>& r);
  void Awake() override;

  UnitPlace* Place() const { return _place.Get(); }
  // Standing on a place gives the unit its fortress's colours and launch-power clamp.
  void SetPlace(UnitPlace* place);
  // Slot 0 of every team renderer, and every team material setter.
  void SetViewMaterial(platform::Material* material);
  fortfire::Unit* Unit() const { return _unit.Get(); }
  IFortress* Fortress() const override;
  fortfire::Fortress* OwnerFortress() const;

 private:
  std::vector<platform::Ref<platform::MeshRenderer>> _teamMeshRenderers;
  std::vector<platform::Ref<MaterialSetter>> _teamMaterialSetters;
  platform::Ref<fortfire::Unit> _unit;
  platform::Ref<UnitPlace> _place;
};

}  // namespace fortfire
