/*
 * Turns assignments of the pressed flag into press, release and cancel events, and measures the
 * drag from the pointer's position. Positions are read only while a press is held, and Update
 * turns their change per frame into a scaled delta. A cancelled press leaves a flag behind that
 * swallows the release still to come.
 */
#include "control/InputHandler.h"

#include <utility>

#include "platform/input/Input.h"

namespace fortfire {

PLATFORM_COMPONENT(InputHandler);

void InputHandler::Describe(platform::Reflect<InputHandler>& r) {
  r.Field("_sensitivity", &InputHandler::_sensitivity);
  r.Inject(&InputHandler::_canvas, "_canvas");
  r.Property("IsPressed", &InputHandler::IsPressed);
  r.Property("IsBlocked", &InputHandler::IsBlocked);
}

void InputHandler::SetIsPressed(bool value) {
  if (_isBlocked) return;
  // The exchange uses the flag up, so just one release is swallowed.
  if (!value && std::exchange(_releaseCalledOff, false)) return;
  _releaseCalledOff = false;
  // Must be set before the reads below, because PointerPosition gives zero while not pressed.
  _isPressed = value;
  if (value) {
    _lastFrameTouchPosition = PointerPosition();
    _originPointerPosition = PointerPosition();
    OnPressedEvent.Raise();
  } else {
    _originPointerPosition = platform::Vector3(0);
    OnReleasedEvent.Raise();
  }
}

void InputHandler::CancelPress() {
  if (!_isPressed) return;
  _isPressed = false;
  _releaseCalledOff = true;
  _originPointerPosition = platform::Vector3(0);
  _updateDragDelta = platform::Vector3(0);
  OnCancelledEvent.Raise();
}

platform::Vector3 InputHandler::PointerPosition() const {
  if (!_isPressed) return platform::Vector3(0);
  const platform::Vector2 p = platform::Input::Position();
  return {p.x, p.y, 0};
}

float InputHandler::ScaleFactor() const {
  const platform::Canvas* canvas = _canvas.Get();
  const float factor = canvas ? canvas->scaleFactor() : 1.0f;
  return factor > 0 ? factor : 1.0f;
}

platform::Vector3 InputHandler::DragDelta() const {
  if (!_isPressed) return platform::Vector3(0);
  // Origin minus pointer: a press at (400, 300) dragged to (340, 240) at scale 2 gives (30, 30).
  return (_originPointerPosition - PointerPosition()) / ScaleFactor();
}

void InputHandler::Update() {
  // Back while the finger is down calls the pull off, as a phone's back does, whatever card the
  // key then opens or closes.
  if (_isPressed && platform::Input::WasBackPressedThisFrame()) CancelPress();
  if (!_isPressed) {
    _updateDragDelta = platform::Vector3(0);
    return;
  }
  const platform::Vector3 now = PointerPosition();
  _updateDragDelta = (now - _lastFrameTouchPosition) / ScaleFactor() * _sensitivity;
  _lastFrameTouchPosition = now;
}

}  // namespace fortfire
