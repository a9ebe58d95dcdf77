/*
 * Registers the idle and dragging states and switches between them. The dragging state is built
 * around _unit, so Awake fetches the unit before it runs the base class's Awake.
 */
#include "fortress/UnitStatesController.h"

#include "contracts/IdleState.h"
#include "fortress/Unit.h"
#include "fortress/UnitDraggingState.h"
#include "platform/core/GameObject.h"

namespace fortfire {

void UnitStatesController::Awake() {
  _unit = GetComponent<Unit>();
  StatesController::Awake();
}

void UnitStatesController::InitializeStates() {
  AddState(std::make_unique<IdleState>());
  AddState(std::make_unique<UnitDraggingState>(_unit.Get()));
}

void UnitStatesController::SetStateIdle() { SetState<IdleState>(); }

void UnitStatesController::SetStateDragging() { SetState<UnitDraggingState>(); }

}  // namespace fortfire
