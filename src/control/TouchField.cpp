/*
 * Turns pointer down and up events into the input handler's pressed flag, which the merge state
 * polls in its Update; while no handler is set, the events have no effect.
 */
#include "control/TouchField.h"

#include "control/InputHandler.h"

namespace fortfire {

PLATFORM_COMPONENT(TouchField);

void TouchField::Describe(platform::Reflect<TouchField>& r) {
  r.Inject(&TouchField::_inputHandler, "_inputHandler");
}

void TouchField::SetInputHandler(InputHandler* handler) { _inputHandler.Reset(handler); }

void TouchField::OnPointerDown(platform::PointerEventData&) {
  if (auto* handler = _inputHandler.Get()) handler->SetIsPressed(true);
}

void TouchField::OnPointerUp(platform::PointerEventData&) {
  if (auto* handler = _inputHandler.Get()) handler->SetIsPressed(false);
}

}  // namespace fortfire
