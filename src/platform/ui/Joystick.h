#pragma once
#include "platform/core/Behaviour.h"
#include "platform/data/Reflect.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"

namespace platform {

// An on-screen stick: press inside its background and drag; the handle follows within the
// background's radius and the input reads -1..1 on each axis.
class Joystick : public Behaviour, public IPointerDownHandler, public IDragHandler,
                 public IPointerUpHandler {
 public:
  static void Describe(Reflect<Joystick>& r);

  float Horizontal() const { return _input.x; }
  float Vertical() const { return _input.y; }
  Vector2 Direction() const { return _input; }

  void Setup(RectTransform* background, RectTransform* handle) {
    _background.Reset(background);
    _handle.Reset(handle);
  }
  void SetDeadZone(float deadZone) { _deadZone = deadZone; }

  void OnPointerDown(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;

 private:
  Ref<RectTransform> _background;
  Ref<RectTransform> _handle;
  float _handleRange = 1;
  float _deadZone = 0;
  Vector2 _input{0};
};

}  // namespace platform
