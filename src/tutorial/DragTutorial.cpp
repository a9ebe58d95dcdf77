/*
 * Runs the pointer's drag mime for as long as the base step plays. It allows no button, so those
 * the base switched off stay off until the step ends.
 */
#include "tutorial/DragTutorial.h"

#include "tutorial/ITutorialPointer.h"

namespace fortfire {

DragTutorial::DragTutorial(TutorialController& controller, platform::Event<>& completeAction,
                           const platform::Vector3& beginPoint, const platform::Vector3& endPoint,
                           std::function<void()> callback)
    : Tutorial(controller, completeAction, std::move(callback)), _beginPoint(beginPoint), _endPoint(endPoint) {}

void DragTutorial::SetPoints(const platform::Vector3& beginPoint, const platform::Vector3& endPoint) {
  _beginPoint = beginPoint;
  _endPoint = endPoint;
}

void DragTutorial::Start() {
  // The base has the same guard, but returning from it would not keep the mime below from starting
  // again.
  if (Playing()) return;
  Tutorial::Start();
  if (auto* pointer = Pointer()) {
    pointer->TryShow(true);
    pointer->PlayDragAnimation(_beginPoint, _endPoint);
  }
}

// Called by both Stop and Abandon, so the mime ends either way.
void DragTutorial::OnEnd() {
  if (auto* pointer = Pointer()) pointer->TryStopDragAnimation();
}

}  // namespace fortfire
