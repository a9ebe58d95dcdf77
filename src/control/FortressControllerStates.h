#pragma once
#include "contracts/StatesController.h"

namespace fortfire {

// The state machine of a fortress controller: what the side does when its turn comes, when the
// turn is over and before the battle starts.
class FortressControllerStates : public StatesController {
 public:
  virtual void SetStateAttack() = 0;
  virtual void SetStateIdle() = 0;
  virtual void SetStateReady() = 0;
};

}  // namespace fortfire
