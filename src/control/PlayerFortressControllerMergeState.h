#pragma once
#include <vector>

#include "contracts/IState.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace platform { class Camera; }

namespace fortfire {

class Fortress;
class FortressableUnit;
class PlaceRenderer;
class PlayerFortressController;
class UnitPlace;

// Arranging the base by hand before the battle: touch a unit to pick it up, drag it over the
// places and let go on a free place to move it or on an equal unit to merge the two. While a
// unit is held the marker glides to the place it would land on, coloured by whether it may.
class PlayerFortressControllerMergeState : public IState {
 public:
  PlayerFortressControllerMergeState(PlayerFortressController* fortressController, platform::Camera* camera);

  void Enter() override {}
  void Update() override;
  // A drag still going on when the battle begins puts its unit back where it stood.
  void Exit() override;

  FortressableUnit* GrabbedUnit() const { return _grabbedUnit.Get(); }
  UnitPlace* SelectedPlace() const { return _selectedPlace.Get(); }

  static constexpr float RAY_LENGTH = 1000.0f;

 private:
  fortfire::Fortress* Fortress() const;
  fortfire::PlaceRenderer* PlaceRenderer() const;
  bool IsUnitGrabbed() const { return _grabbedUnit.Get() != nullptr; }
  void SetGrabbedUnit(FortressableUnit* unit);
  void TryGrabUnit();
  void TryDragGrabbedUnit();
  UnitPlace* GetNearestPlaceToPoint(const platform::Vector3& point);
  // Where the free places of the fortress are, in its order.
  std::vector<platform::Vector3> FreePlacePoints() const;
  bool CanSwitchPlaceOrMerge(FortressableUnit* checkingUnit, UnitPlace* place);
  bool PointerRay(platform::Vector3& origin, platform::Vector3& direction) const;

  platform::Ref<PlayerFortressController> _fortressController;
  platform::Ref<platform::Camera> _camera;
  platform::Ref<UnitPlace> _selectedPlace;
  platform::Ref<FortressableUnit> _grabbedUnit;
};

}  // namespace fortfire
