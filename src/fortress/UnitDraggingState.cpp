/*
 * Lifts a unit's model on entry, eases the unit towards its drag position on each update, and
 * lowers and returns it on exit.
 */
#include "fortress/UnitDraggingState.h"

#include "fortress/Unit.h"
#include "fortress/UnitAnimationHandler.h"
#include "platform/core/Transform.h"
#include "platform/math/MathUtils.h"
#include "platform/routine/Time.h"

namespace fortfire {

void UnitDraggingState::Enter() {
  if (!_unit) return;
  if (auto* handler = _unit->AnimationHandler()) handler->TryPlayPickUpAnimation();
}

void UnitDraggingState::Update() {
  Unit* unit = _unit.Get();
  if (!unit) return;
  platform::Transform& t = unit->transform();
  // _velocity carries over between updates, which keeps the motion smooth when the drag position
  // changes.
  t.SetPosition(platform::SmoothDamp(t.position(), unit->DragPosition(), _velocity, unit->DragDuration(),
                                     platform::Time::deltaTime()));
}

void UnitDraggingState::Exit() {
  if (!_unit) return;
  if (auto* handler = _unit->AnimationHandler()) {
    // The two tweens do not clash: this one moves the model, the next the unit's transform.
    handler->TryPlayPutDownAnimation();
    handler->PlayReturnAnimation();
  }
}

}  // namespace fortfire
