/*
 * Turns pointer positions into a stick vector. A press is handled as a drag, so the stick answers
 * before the pointer moves; OnDrag measures from the background's centre on screen and moves the
 * handle to match, and release zeroes both.
 */
#include "platform/ui/Joystick.h"

#include "platform/core/GameObject.h"

namespace platform {

PLATFORM_COMPONENT(Joystick);

void Joystick::Describe(Reflect<Joystick>& r) {
  r.Field("_background", &Joystick::_background);
  r.Field("_handle", &Joystick::_handle);
  r.Field("_handleRange", &Joystick::_handleRange);
  r.Field("_deadZone", &Joystick::_deadZone);
}

void Joystick::OnPointerDown(PointerEventData& data) { OnDrag(data); }

void Joystick::OnDrag(PointerEventData& data) {
  RectTransform* background = _background.Get();
  if (!background) background = GetComponent<RectTransform>();
  if (!background) return;
  const Rect screen = background->ScreenRect();
  const Vector2 radius = screen.size() / 2.0f;
  // A background without area would make the division below meaningless, so the last input stays.
  if (radius.x <= 0 || radius.y <= 0) return;
  Vector2 input = (data.position - screen.center()) / radius;
  const float length = glm::length(input);
  if (length > 1) input /= length;
  // Compares the length before clamping: with a dead zone of 0.2, 0.19 reads as zero while 0.2
  // passes unchanged.
  if (length < _deadZone) input = Vector2(0);
  _input = input;
  if (RectTransform* handle = _handle.Get())
    handle->SetAnchoredPosition(input * background->Size() / 2.0f * _handleRange);
}

void Joystick::OnPointerUp(PointerEventData&) {
  _input = Vector2(0);
  if (RectTransform* handle = _handle.Get()) handle->SetAnchoredPosition(Vector2(0));
}

}  // namespace platform
