#pragma once
#include <optional>

#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace platform {
class Button;
class RectTransform;
class Transform;
template <class T> class Reflect;
}  // namespace platform

namespace fortfire {

// A button a lesson is about and the spot the finger presses (the button itself when no spot
// is set).
struct TutorialButton {
  platform::Ref<platform::Button> _button;
  platform::Ref<platform::Transform> _clickPoint;

  static void Describe(platform::Reflect<TutorialButton>& r);

  platform::Button* Button() const { return _button.Get(); }
  // The x and y of the click point's world position.
  platform::Vector2 ClickPoint() const;
  // The interface element the finger goes to: the click point's rect, else the button's; none
  // when neither is an interface element.
  const platform::RectTransform* ClickElement() const;
};

}  // namespace fortfire
