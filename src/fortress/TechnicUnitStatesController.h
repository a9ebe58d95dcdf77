#pragma once
#include "fortress/UnitStatesController.h"

namespace fortfire {

// A war machine has no aiming pose: its weapons turn as the aim changes.
class TechnicUnitStatesController : public UnitStatesController {
 public:
  void SetStateAiming() override {}
};

}  // namespace fortfire
