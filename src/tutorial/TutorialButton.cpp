/*
 * Finds where the tutorial finger goes for one lesson button. Both lookups prefer the click point
 * and fall back to the button itself, one yielding a flat world position and the other an
 * interface rect.
 */
#include "tutorial/TutorialButton.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/data/Reflect.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace fortfire {

void TutorialButton::Describe(platform::Reflect<TutorialButton>& r) {
  r.Field("_button", &TutorialButton::_button);
  r.Field("_clickPoint", &TutorialButton::_clickPoint);
}

platform::Vector2 TutorialButton::ClickPoint() const {
  const platform::Transform* point = _clickPoint.Get();
  if (!point)
    if (auto* button = _button.Get()) point = &button->transform();
  if (!point) return platform::Vector2(0.0f);
  const platform::Vector3 p = point->position();
  return {p.x, p.y};
}

const platform::RectTransform* TutorialButton::ClickElement() const {
  if (auto* point = _clickPoint.Get())
    if (auto* rect = point->gameObject().GetComponent<platform::RectTransform>()) return rect;
  // Also reached when a click point is set but has no RectTransform, so this can name the button
  // while ClickPoint still gives the separate spot.
  if (auto* button = _button.Get()) return button->gameObject().GetComponent<platform::RectTransform>();
  return nullptr;
}

}  // namespace fortfire
