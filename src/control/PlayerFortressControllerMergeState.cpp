/*
 * Lets the player pick up, drag and drop one unit at a time for as long as the fortress allows
 * merging. Update polls the pointer: with nothing held, a press casts a ray for a unit of this
 * fortress; with a unit held, the ray chooses a place and a release drops the unit there. The held
 * unit and the selected place are the state the steps share. SetGrabbedUnit both begins a drag and
 * ends it with a move or a merge, while Exit ends it with neither.
 */
#include "control/PlayerFortressControllerMergeState.h"

#include <limits>

#include "control/InputHandler.h"
#include "control/PlayerFortressController.h"
#include "fortress/Fortress.h"
#include "fortress/FortressableUnit.h"
#include "fortress/PlaceRenderer.h"
#include "fortress/Unit.h"
#include "fortress/UnitPlace.h"
#include "fortress/UnitStatesController.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"

namespace fortfire {

PlayerFortressControllerMergeState::PlayerFortressControllerMergeState(PlayerFortressController* fortressController,
                                                                       platform::Camera* camera)
    : _fortressController(fortressController), _camera(camera) {}

Fortress* PlayerFortressControllerMergeState::Fortress() const {
  return _fortressController ? _fortressController->Fortress() : nullptr;
}

PlaceRenderer* PlayerFortressControllerMergeState::PlaceRenderer() const {
  return _fortressController ? _fortressController->PlaceRenderer() : nullptr;
}

void PlayerFortressControllerMergeState::Update() {
  auto* fortress = Fortress();
  // This one check covers both branches. While merging is not allowed, a drag under way is neither
  // moved nor dropped, and the unit stays held until it is allowed again or Exit runs.
  // GetNearestPlaceToPoint and CanSwitchPlaceOrMerge use the fortress unchecked and rely on this
  // test.
  if (!fortress || !fortress->CanMerge()) return;
  if (IsUnitGrabbed())
    TryDragGrabbedUnit();
  else
    TryGrabUnit();
}

void PlayerFortressControllerMergeState::Exit() {
  auto* unit = _grabbedUnit.Get();
  if (!unit) return;
  if (auto* marker = PlaceRenderer()) {
    marker->SetIsActive(false);
    marker->HideFreePlaces();
  }
  // Done here by hand because SetGrabbedUnit(nullptr) would carry out the move or merge on the
  // selected place.
  if (auto* u = unit->Unit(); u && u->StatesController()) u->StatesController()->SetStateIdle();
  _grabbedUnit = nullptr;
}

// Fills origin and direction only when it returns true; after false the caller must not read them.
bool PlayerFortressControllerMergeState::PointerRay(platform::Vector3& origin, platform::Vector3& direction) const {
  auto* camera = _camera.Get();
  auto* input = _fortressController ? _fortressController->InputHandler() : nullptr;
  if (!camera || !input) return false;
  const platform::Ray ray = camera->ScreenPointToRay(input->PointerPosition());
  origin = ray.origin;
  direction = ray.direction;
  return true;
}

void PlayerFortressControllerMergeState::TryGrabUnit() {
  auto* input = _fortressController ? _fortressController->InputHandler() : nullptr;
  if (!input || !input->IsPressed()) return;
  platform::Vector3 origin, direction;
  if (!PointerRay(origin, direction)) return;
  platform::RaycastHit hit;
  if (!platform::Physics::Raycast(origin, direction, hit, RAY_LENGTH, _fortressController->UnitLayer())) return;
  auto* collider = hit.collider.Get();
  auto* unit = collider ? collider->GetComponentInParent<FortressableUnit>() : nullptr;
  // The ray may meet a unit owned by another fortress; only this fortress's own units can be
  // picked up.
  if (!unit || unit->OwnerFortress() != Fortress()) return;
  SetGrabbedUnit(unit);
}

void PlayerFortressControllerMergeState::TryDragGrabbedUnit() {
  auto* input = _fortressController->InputHandler();
  if (!input || !input->IsPressed()) {
    // No ray is cast on the frame of the release, so the drop uses the place chosen on an earlier
    // frame.
    SetGrabbedUnit(nullptr);
    return;
  }
  FortressableUnit* held = _grabbedUnit.Get();
  // Starting from the unit's own place means that a pointer which hits nothing steers the drag
  // back home instead of leaving it on the last place chosen.
  UnitPlace* candidate = held->Place();
  platform::Vector3 origin, direction;
  platform::RaycastHit hit;
  if (PointerRay(origin, direction)) {
    // A finger over another unit of the base means that unit's place: the ray through a front
    // unit's body would otherwise reach the deck behind it and pick the place of the row behind.
    UnitPlace* pointedAt = nullptr;
    if (platform::Physics::Raycast(origin, direction, hit, RAY_LENGTH, _fortressController->UnitLayer()))
      if (auto* collider = hit.collider.Get())
        if (auto* unit = collider->GetComponentInParent<FortressableUnit>();
            unit && unit != held && unit->OwnerFortress() == Fortress())
          pointedAt = unit->Place();
    // When the first ray meets the held unit itself, pointedAt stays null and the second ray, cast
    // against the drag layers, decides by the nearest place.
    if (pointedAt)
      candidate = pointedAt;
    else if (platform::Physics::Raycast(origin, direction, hit, RAY_LENGTH, _fortressController->DragHitLayers()))
      if (auto* nearest = GetNearestPlaceToPoint(hit.point)) candidate = nearest;
  }
  // The rest runs only when the choice changes, so the marker's colour is settled once on arrival
  // at a place and not every frame.
  if (!candidate || candidate == _selectedPlace.Get()) return;
  _selectedPlace = candidate;
  if (auto* unit = held->Unit()) unit->SetDragPosition(candidate->Point());
  if (auto* marker = PlaceRenderer()) {
    marker->SetTargetPosition(candidate->Point());
    if (CanSwitchPlaceOrMerge(held, candidate))
      marker->SetAvailaleState();
    else
      marker->SetUnavailableState();
  }
}

std::vector<platform::Vector3> PlayerFortressControllerMergeState::FreePlacePoints() const {
  std::vector<platform::Vector3> points;
  if (auto* fortress = Fortress())
    for (auto& ref : fortress->UnitsPlaces())
      if (auto* place = ref.Get(); place && !place->IsBusy()) points.push_back(place->Point());
  return points;
}

// Busy places count too, since the unit there may be a partner for a merge. The comparison is
// strict, so on a tie the earlier place wins: distances 4, 2, 2 give the second place. Null comes
// back when the fortress has no place left to measure.
UnitPlace* PlayerFortressControllerMergeState::GetNearestPlaceToPoint(const platform::Vector3& point) {
  UnitPlace* nearest = nullptr;
  float best = std::numeric_limits<float>::infinity();
  for (auto& ref : Fortress()->UnitsPlaces()) {
    auto* place = ref.Get();
    if (!place) continue;
    const float d = glm::distance(place->Point(), point);
    if (d < best) {
      best = d;
      nearest = place;
    }
  }
  return nearest;
}

// A place is allowed if the fortress accepts the move, if it is the unit's own, or if the fortress
// accepts a merge with the unit standing there. An empty place that fails the first test gives
// false, because there is no other unit to merge with.
bool PlayerFortressControllerMergeState::CanSwitchPlaceOrMerge(FortressableUnit* checkingUnit, UnitPlace* place) {
  auto* fortress = Fortress();
  if (fortress->CanSwitchUnitPlace(checkingUnit, place)) return true;
  FortressableUnit* other = place->FortressableUnit();
  if (other == checkingUnit) return true;
  return other && fortress->CanMergeUnits(checkingUnit, other);
}

// A unit begins a drag; null ends it by acting on the selected place. The marker is switched first
// in both cases, and the free places are read once at pick-up, not again during the drag.
void PlayerFortressControllerMergeState::SetGrabbedUnit(FortressableUnit* unit) {
  auto* marker = PlaceRenderer();
  if (marker) {
    marker->SetIsActive(unit != nullptr);
    // While a unit is held, every free place shows where it may go.
    if (unit)
      marker->ShowFreePlaces(FreePlacePoints());
    else
      marker->HideFreePlaces();
  }
  if (unit) {
    if (auto* u = unit->Unit(); u && u->StatesController()) u->StatesController()->SetStateDragging();
    // Every drag starts from the unit's own place: the place chosen by the previous drag (which
    // may since have been merged away) must not steer this one.
    UnitPlace* own = unit->Place();
    _selectedPlace = own;
    if (own) {
      if (auto* u = unit->Unit()) u->SetDragPosition(own->Point());
      if (marker) {
        // The position is set as well as the target, so the marker starts at the unit instead of
        // gliding in from where the previous drag left it.
        marker->transform().SetPosition(own->Point());
        marker->SetTargetPosition(own->Point());
        marker->SetAvailaleState();
      }
    }
    _grabbedUnit = unit;
    return;
  }
  FortressableUnit* held = _grabbedUnit.Get();
  if (!held) return;
  auto* fortress = Fortress();
  if (auto* selected = _selectedPlace.Get()) {
    FortressableUnit* other = selected->FortressableUnit();
    // A place taken by another unit means a merge and nothing else: if the merge is refused, no
    // move is tried.
    if (selected->IsBusy() && other && other != held) {
      platform::Log::Debug("Trying merge");
      if (fortress->TryMergeUnits(held, other)) {
        // After a merge the function returns before the idle step below, so the held unit receives
        // no further call.
        _grabbedUnit = nullptr;
        _selectedPlace = nullptr;
        return;
      }
    } else {
      fortress->TrySwitchUnitPlace(held, selected);
    }
  }
  // Reached after a move, whether or not it was accepted, and after a refused merge, so the unit
  // leaves its dragging state in each of these cases.
  if (auto* u = held->Unit(); u && u->StatesController()) u->StatesController()->SetStateIdle();
  _grabbedUnit = nullptr;
}

}  // namespace fortfire
