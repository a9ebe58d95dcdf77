#pragma once
#include "platform/core/Behaviour.h"
#include "platform/data/Reflect.h"
#include "platform/events/Event.h"
#include "platform/math/Math.h"
#include "platform/ui/Canvas.h"

namespace fortfire {

// The one finger of the game: press and release events and the drag since the press (a
// slingshot's pull, in canvas units) and over the last frame (scaled by a sensitivity).
class InputHandler : public platform::Behaviour {
 public:
  static void Describe(platform::Reflect<InputHandler>& r);

  platform::Event<> OnPressedEvent;
  platform::Event<> OnReleasedEvent;
  // The press was called off (the back key while the finger was down): what it was doing is
  // undone, and the finger's coming up later is no release.
  platform::Event<> OnCancelledEvent;

  bool IsPressed() const { return _isPressed; }
  // Ignored while blocked; otherwise raises the press or release event on every assignment.
  void SetIsPressed(bool value);
  // Calls off the press being held, if any: no release follows it.
  void CancelPress();
  bool IsBlocked() const { return _isBlocked; }
  void SetIsBlocked(bool value) { _isBlocked = value; }

  // Screen pixels at the press; zero after a release.
  platform::Vector3 OriginPointerPosition() const { return _originPointerPosition; }
  // The pointer in screen pixels while pressed; zero otherwise.
  platform::Vector3 PointerPosition() const;
  // From the finger back to the press point, in canvas units, while pressed.
  platform::Vector3 DragDelta() const;
  // The last frame's movement, in canvas units times the sensitivity.
  platform::Vector3 UpdateDragDelta() const { return _updateDragDelta; }

  void Update() override;

  void SetCanvas(platform::Canvas* canvas) { _canvas.Reset(canvas); }
  void SetSensitivity(float sensitivity) { _sensitivity = sensitivity; }

 private:
  float ScaleFactor() const;

  float _sensitivity = 1;
  platform::Ref<platform::Canvas> _canvas;
  platform::Vector3 _lastFrameTouchPosition{0};
  bool _isPressed = false;
  // A called-off press whose finger is still down: its coming up is swallowed.
  bool _releaseCalledOff = false;
  bool _isBlocked = false;
  platform::Vector3 _originPointerPosition{0};
  platform::Vector3 _updateDragDelta{0};
};

}  // namespace fortfire
