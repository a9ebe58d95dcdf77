/*
 * Switches the aim animation and the rig weight together, on when the state is entered and off
 * when it is left. The constructor zeroes the weight, so a unit does not start out with its rig
 * aiming. The unit is held by Ref, and a state that outlives it does nothing.
 */
#include "fortress/StickmanUnitAimingState.h"

#include "fortress/StickmanUnit.h"
#include "fortress/UnitAnimationHandler.h"
#include "platform/anim/AimConstraint.h"

namespace fortfire {

StickmanUnitAimingState::StickmanUnitAimingState(StickmanUnit* unit) : _unit(unit) {
  if (unit)
    if (auto* rig = unit->AimRig()) rig->SetWeight(0.0f);
}

void StickmanUnitAimingState::Apply(bool aiming) {
  StickmanUnit* unit = _unit.Get();
  if (!unit) return;
  if (auto* handler = unit->AnimationHandler()) handler->SetAimAnimation(aiming);
  if (auto* rig = unit->AimRig()) rig->SetWeight(aiming ? 1.0f : 0.0f);
}

void StickmanUnitAimingState::Enter() { Apply(true); }

void StickmanUnitAimingState::Exit() { Apply(false); }

}  // namespace fortfire
