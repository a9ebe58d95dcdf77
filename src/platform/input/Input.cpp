#include "platform/input/Input.h"

namespace platform {

void Input::InjectRelease() {
  Vector2 at = _position;
  // A press queued in the same frame releases where it pressed.
  for (auto& e : _queued) at = e.position;
  Queue({PointerEventType::Release, at});
}

void Input::BeginFrame() {
  _backThisFrame = _backQueued;
  _backQueued = false;
  _backTaken = false;
  _frameEvents.swap(_queued);
  _queued.clear();
  _pressedThisFrame = false;
  _releasedThisFrame = false;
  _previousPosition = _position;
  Vector2 from = _position;
  for (const auto& e : _frameEvents) {
    _position = e.position;
    if (e.type == PointerEventType::Press) {
      // A finger appears where it touches: a press is no movement.
      from = e.position;
      // A press without a release in between (a lost window event) still counts once.
      _down = true;
      _pressedThisFrame = true;
    } else if (e.type == PointerEventType::Release && _down) {
      _down = false;
      _releasedThisFrame = true;
    }
  }
  _delta = _position - from;
}

void Input::Reset() {
  _down = false;
  _position = _previousPosition = _delta = Vector2(0.0f);
  _pressedThisFrame = _releasedThisFrame = false;
  _backQueued = _backThisFrame = _backTaken = false;
  _queued.clear();
  _frameEvents.clear();
}

}  // namespace platform
