#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace platform {
class Canvas;
class RectTransform;
}  // namespace platform

namespace fortfire {

// Keeps the interface inside the screen's safe area and above the ad banner: on a canvas it
// lays out every element of the canvas there, on any other element it fits its own rectangle.
// Fitted on creation, and again when the window changes size.
class UISafeArea : public platform::Behaviour {
 public:
  void Awake() override;
  void Update() override;

 private:
  void Fit();

  platform::Ref<platform::RectTransform> _rectTransform;
  platform::Ref<platform::Canvas> _canvas;
  platform::Vector2 _fittedScreen{0};
};

}  // namespace fortfire
