#pragma once
#include "contracts/IState.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace fortfire {

class Unit;

// A unit held by the player's finger: it glides after the drag position.
class UnitDraggingState : public IState {
 public:
  explicit UnitDraggingState(Unit* unit) : _unit(unit) {}
  void Enter() override;
  void Update() override;
  void Exit() override;

 private:
  platform::Ref<Unit> _unit;
  platform::Vector3 _velocity{0.0f};
};

}  // namespace fortfire
