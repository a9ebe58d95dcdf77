#pragma once
#include "fortress/UnitStatesController.h"

namespace fortfire {

// A stickman's states: the shared ones and its aiming pose.
class StickmanUnitStatesController : public UnitStatesController {
 public:
  void SetStateAiming() override;

 protected:
  void InitializeStates() override;
};

}  // namespace fortfire
