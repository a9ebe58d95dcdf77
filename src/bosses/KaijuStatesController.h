#pragma once
#include <string>

#include "contracts/StatesController.h"
#include "platform/core/Ref.h"

namespace fortfire {

class Kaiju;

// The monster's state machine: idle, walking to a tower, striking it, throwing, dead. No state
// runs until one is set.
class KaijuStatesController : public StatesController {
 public:
  void Awake() override;

  void SetStateIdle();
  void SetStateMoveToTower();
  void SetStateAttack();
  void SetStateDead();
  void SetStateFarAttack();
  // "Idle", "MoveToTower", "Attack", "FarAttack", "Dead", or "" with no state.
  std::string CurrentStateName() const;

 protected:
  void InitializeStates() override;

 private:
  platform::Ref<Kaiju> _boss;
};

}  // namespace fortfire
