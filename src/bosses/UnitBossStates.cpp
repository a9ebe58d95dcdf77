/*
 * Registers the boss's two states and switches between them by type. Awake looks up the UnitBoss
 * first, because InitializeStates dereferences it to build the attack state.
 */
#include "bosses/UnitBossStates.h"

#include <stdexcept>

#include "bosses/UnitBoss.h"
#include "bosses/UnitBossStateAttack.h"
#include "contracts/IdleState.h"
#include "platform/core/GameObject.h"
#include "platform/data/Reflect.h"

namespace fortfire {

PLATFORM_COMPONENT(UnitBossStates);

void UnitBossStates::Awake() {
  _unitBoss = GetComponent<UnitBoss>();
  if (!_unitBoss)
    throw std::logic_error("UnitBossStates of \"" + gameObject().Path() + "\" needs a UnitBoss beside it");
  StatesController::Awake();
}

void UnitBossStates::InitializeStates() {
  AddState(std::make_unique<IdleState>());
  AddState(std::make_unique<UnitBossStateAttack>(*_unitBoss));
}

void UnitBossStates::SetStateAttack() { SetState<UnitBossStateAttack>(); }
void UnitBossStates::SetStateIdle() { SetState<IdleState>(); }

// The cast gives null for the idle state and also when no state is current.
bool UnitBossStates::IsAttackState() const { return dynamic_cast<UnitBossStateAttack*>(CurrentState()) != nullptr; }

}  // namespace fortfire
