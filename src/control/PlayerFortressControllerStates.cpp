/*
 * Builds the player's states and chooses among them by the type of the current level. Awake finds
 * the controller, which InitializeStates hands to the states that need it. The ready and attack
 * requests ask for the level type anew each time, so the choice follows the level that is current
 * at the moment of the call.
 */
#include "control/PlayerFortressControllerStates.h"

#include "contracts/IdleState.h"
#include "control/PlayerFortressController.h"
#include "control/PlayerFortressControllerBossAttackState.h"
#include "control/PlayerFortressControllerDefaultAttackState.h"
#include "control/PlayerFortressControllerMergeState.h"
#include "contracts/ICurrentLevel.h"
#include "platform/data/Reflect.h"
#include "platform/render/Camera.h"

namespace fortfire {

PLATFORM_COMPONENT(PlayerFortressControllerStates);

void PlayerFortressControllerStates::Describe(platform::Reflect<PlayerFortressControllerStates>& r) {
  r.Inject(&PlayerFortressControllerStates::_levelsManager, "_levelsManager");
  r.Property("State", &PlayerFortressControllerStates::StateName);
}

void PlayerFortressControllerStates::Awake() {
  // InitializeStates reads this reference, so it is set before the base class's Awake gets a
  // chance to build the states.
  _fortressController = GetComponent<PlayerFortressController>();
  StatesController::Awake();
}

void PlayerFortressControllerStates::InitializeStates() {
  auto* controller = _fortressController.Get();
  // Looked up once: the merge state keeps this camera, and a later change of the main camera does
  // not reach it.
  platform::Camera* camera = platform::Camera::main();
  AddState(std::make_unique<IdleState>());
  AddState(std::make_unique<PlayerFortressControllerDefaultAttackState>(controller));
  AddState(std::make_unique<PlayerFortressControllerBossAttackState>(controller, camera));
  AddState(std::make_unique<PlayerFortressControllerMergeState>(controller, camera));
}

bool PlayerFortressControllerStates::IsBonusBossLevel() const {
  return CurrentLevelType(_levelsManager.Get()) == LevelType::BonusBossFight;
}

void PlayerFortressControllerStates::SetStateReady() {
  if (IsBonusBossLevel())
    SetState<IdleState>();
  else
    SetState<PlayerFortressControllerMergeState>();
}

void PlayerFortressControllerStates::SetStateAttack() {
  if (IsBonusBossLevel())
    SetState<PlayerFortressControllerBossAttackState>();
  else
    SetState<PlayerFortressControllerDefaultAttackState>();
}

void PlayerFortressControllerStates::SetStateIdle() { SetState<IdleState>(); }

// No state gives an empty string, and a state without a cast of its own here reads as "Idle".
std::string PlayerFortressControllerStates::StateName() const {
  IState* current = CurrentState();
  if (!current) return "";
  if (dynamic_cast<PlayerFortressControllerMergeState*>(current)) return "Merge";
  if (dynamic_cast<PlayerFortressControllerDefaultAttackState*>(current)) return "Aiming";
  if (dynamic_cast<PlayerFortressControllerBossAttackState*>(current)) return "BossAiming";
  return "Idle";
}

}  // namespace fortfire
