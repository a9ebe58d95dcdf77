#pragma once
#include "contracts/IState.h"
#include "platform/core/Ref.h"

namespace fortfire {

class StickmanUnit;

// A stickman raising its weapon while its fortress aims: the aim pose and the rig blend in.
class StickmanUnitAimingState : public IState {
 public:
  explicit StickmanUnitAimingState(StickmanUnit* unit);
  void Enter() override;
  void Update() override {}
  void Exit() override;

 private:
  void Apply(bool aiming);
  platform::Ref<StickmanUnit> _unit;
};

}  // namespace fortfire
