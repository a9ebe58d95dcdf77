#pragma once
#include "contracts/StatesController.h"
#include "platform/core/Ref.h"

namespace fortfire {

class Unit;

// A unit's own state machine: idle, dragged, and the kind's aiming state.
class UnitStatesController : public StatesController {
 public:
  void Awake() override;
  virtual void SetStateAiming() = 0;
  void SetStateIdle();
  void SetStateDragging();

 protected:
  void InitializeStates() override;
  platform::Ref<Unit> _unit;
};

}  // namespace fortfire
