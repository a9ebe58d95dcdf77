/*
 * Builds the monster's five states and switches between them by type. Each of the four monster
 * states keeps a plain reference to the Kaiju, so the monster must outlive them; the idle state
 * needs none.
 */
#include "bosses/KaijuStatesController.h"

#include <stdexcept>

#include "bosses/Kaiju.h"
#include "bosses/KaijuStates.h"
#include "contracts/IdleState.h"
#include "platform/core/GameObject.h"
#include "platform/data/Reflect.h"

namespace fortfire {

PLATFORM_COMPONENT(KaijuStatesController);

void KaijuStatesController::Awake() {
  _boss = GetComponent<Kaiju>();
  if (!_boss)
    throw std::logic_error("KaijuStatesController of \"" + gameObject().Path() + "\" needs a Kaiju beside it");
  // The base Awake comes after the lookup because InitializeStates dereferences _boss, which must
  // be set by the time it runs.
  StatesController::Awake();
}

void KaijuStatesController::InitializeStates() {
  Kaiju& kaiju = *_boss;
  AddState(std::make_unique<IdleState>());
  AddState(std::make_unique<KaijuStateDead>(kaiju));
  AddState(std::make_unique<KaijuStateAttack>(kaiju));
  AddState(std::make_unique<KaijuStateMoveToTower>(kaiju));
  AddState(std::make_unique<KaijuStateFarAttack>(kaiju));
}

void KaijuStatesController::SetStateIdle() { SetState<IdleState>(); }
void KaijuStatesController::SetStateMoveToTower() { SetState<KaijuStateMoveToTower>(); }
void KaijuStatesController::SetStateAttack() { SetState<KaijuStateAttack>(); }
void KaijuStatesController::SetStateDead() { SetState<KaijuStateDead>(); }
void KaijuStatesController::SetStateFarAttack() { SetState<KaijuStateFarAttack>(); }

std::string KaijuStatesController::CurrentStateName() const {
  IState* current = CurrentState();
  if (!current) return "";
  if (dynamic_cast<KaijuStateMoveToTower*>(current)) return "MoveToTower";
  if (dynamic_cast<KaijuStateAttack*>(current)) return "Attack";
  if (dynamic_cast<KaijuStateFarAttack*>(current)) return "FarAttack";
  if (dynamic_cast<KaijuStateDead*>(current)) return "Dead";
  // Idle is the fallback, not a tested case: a state type added in InitializeStates but not in the
  // checks above would be reported as "Idle".
  return "Idle";
}

}  // namespace fortfire
