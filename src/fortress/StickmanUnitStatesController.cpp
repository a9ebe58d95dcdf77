/*
 * Adds the aiming state to the shared ones and selects it by its type. InitializeStates has to run
 * before SetStateAiming, so that the state is there to be found.
 */
#include "fortress/StickmanUnitStatesController.h"

#include "fortress/StickmanUnit.h"
#include "fortress/StickmanUnitAimingState.h"
#include "platform/core/GameObject.h"
#include "platform/data/Reflect.h"

namespace fortfire {

PLATFORM_COMPONENT(StickmanUnitStatesController);

void StickmanUnitStatesController::InitializeStates() {
  UnitStatesController::InitializeStates();
  AddState(std::make_unique<StickmanUnitAimingState>(GetComponent<StickmanUnit>()));
}

void StickmanUnitStatesController::SetStateAiming() { SetState<StickmanUnitAimingState>(); }

}  // namespace fortfire
