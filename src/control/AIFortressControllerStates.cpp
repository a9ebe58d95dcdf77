/*
 * Builds the enemy's two states, idle and attack, and turns the fortress controller's turn calls
 * into switches between them.
 */
#include "control/AIFortressControllerStates.h"

#include "control/AIFortressController.h"
#include "control/AIFortressControllerAttackState.h"
#include "contracts/IdleState.h"
#include "platform/data/Reflect.h"

namespace fortfire {

PLATFORM_COMPONENT(AIFortressControllerStates);

void AIFortressControllerStates::Describe(platform::Reflect<AIFortressControllerStates>&) {}

void AIFortressControllerStates::Awake() {
  _fortressController = GetComponent<AIFortressController>();
  // Must come after the controller lookup: the base Awake calls InitializeStates, which passes
  // that controller to the attack state. In the other order the state would hold null and its turn
  // would do nothing.
  StatesController::Awake();
}

void AIFortressControllerStates::InitializeStates() {
  AddState(std::make_unique<IdleState>());
  AddState(std::make_unique<AIFortressControllerAttackState>(_fortressController.Get()));
}

void AIFortressControllerStates::SetStateAttack() { SetState<AIFortressControllerAttackState>(); }

void AIFortressControllerStates::SetStateIdle() { SetState<IdleState>(); }

}  // namespace fortfire
