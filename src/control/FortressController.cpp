/*
 * Turns the fortress's two turn events into state changes: being able to attack selects the attack
 * state, no longer being able selects idle. Awake finds the fortress and the state machine on the
 * same object, Start puts the machine in its ready state, and enabling or disabling the component
 * adds or removes the event handlers. The remaining getters read the fortress afresh on each call
 * and keep no copy.
 */
#include "control/FortressController.h"

#include "control/FortressControllerStates.h"
#include "fortress/Fortress.h"
#include "fortress/Unit.h"
#include "platform/core/GameObject.h"
#include "platform/data/Reflect.h"

namespace fortfire {

PLATFORM_COMPONENT(FortressController);
PLATFORM_COMPONENT(FortressStatesController);

void FortressController::Describe(platform::Reflect<FortressController>& r) {
  r.Property("IsCanAttack", &FortressController::IsCanAttack);
  r.Property("IsAttacks", &FortressController::IsAttacks);
  r.Property("IsDefeat", &FortressController::IsDefeat);
  r.Property("NukeMode", &FortressController::NukeMode);
  r.Property("MaxUnitsCount", &FortressController::MaxUnitsCount);
  r.Property("UnitsCount", &FortressController::UnitsCount);
  r.Property("Units", &FortressController::Units);
}

void FortressStatesController::Describe(platform::Reflect<FortressStatesController>&) {}

void FortressController::Awake() {
  _fortress = GetComponent<fortfire::Fortress>();
  _statesController = GetComponent<FortressControllerStates>();
}

void FortressController::Start() {
  // The machine's states have to be registered by now: the enemy's ready state is idle, and
  // GetState throws if the table lacks it.
  if (auto* states = _statesController.Get()) states->SetStateReady();
}

void FortressController::OnEnable() {
  auto* fortress = _fortress.Get();
  // The flag keeps a repeated enable from adding the handlers twice, which would enter the attack
  // state again for one event.
  if (!fortress || _subscribed) return;
  fortress->OnCanAttackEvent.Subscribe(this, &FortressController::OnCanAttack);
  fortress->OnCantAttackEvent.Subscribe(this, &FortressController::OnCantAttack);
  _subscribed = true;
}

void FortressController::OnDisable() {
  // Skips the removal when OnEnable found no fortress and so subscribed nothing.
  auto* fortress = _fortress.Get();
  if (!fortress || !_subscribed) return;
  fortress->OnCanAttackEvent.Unsubscribe(this, &FortressController::OnCanAttack);
  fortress->OnCantAttackEvent.Unsubscribe(this, &FortressController::OnCantAttack);
  _subscribed = false;
}

void FortressController::OnCanAttack() {
  if (auto* states = _statesController.Get()) states->SetStateAttack();
}

void FortressController::OnCantAttack() {
  if (auto* states = _statesController.Get()) states->SetStateIdle();
}

bool FortressController::IsCanAttack() const { return _fortress && _fortress->IsCanAttack(); }
bool FortressController::IsAttacks() const { return _fortress && _fortress->IsAttacks(); }
// Defeat means a fortress with no units left; a missing fortress reports false here, although
// UnitsCount gives 0 in both cases.
bool FortressController::IsDefeat() const { return _fortress && _fortress->Units().empty(); }
bool FortressController::NukeMode() const { return _fortress && _fortress->NukeMode(); }
int FortressController::MaxUnitsCount() const { return _fortress ? _fortress->MaxUnitsCount() : 0; }
int FortressController::UnitsCount() const { return _fortress ? static_cast<int>(_fortress->Units().size()) : 0; }

// Collects the names of the units' scene objects in the fortress's own order; without a fortress
// the list is empty.
std::vector<std::string> FortressController::Units() const {
  std::vector<std::string> names;
  if (auto* fortress = _fortress.Get())
    for (auto* unit : fortress->Units()) names.push_back(unit->gameObject().name());
  return names;
}

}  // namespace fortfire
