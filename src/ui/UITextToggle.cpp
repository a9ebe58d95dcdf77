/*
 * Writes the text that matches the new state to the label each time the toggle is assigned, and
 * does nothing without a label.
 */
#include "ui/UITextToggle.h"

#include "platform/data/Reflect.h"
#include "platform/ui/Text.h"

namespace fortfire {

PLATFORM_COMPONENT(UITextToggle);

// Takes its own copies of both texts, but the label keeps what it shows until the next SetActive.
void UITextToggle::Setup(platform::Text* text, std::string activeText, std::string disabledText) {
  _togglingText.Reset(text);
  _activeText = std::move(activeText);
  _disabledText = std::move(disabledText);
}

void UITextToggle::Describe(platform::Reflect<UITextToggle>& r) {
  r.Base<Toggle>();
  r.Field("_togglingText", &UITextToggle::_togglingText);
  r.Field("_activeText", &UITextToggle::_activeText);
  r.Field("_disabledText", &UITextToggle::_disabledText);
}

void UITextToggle::OnActive() {
  if (auto* text = _togglingText.Get()) text->SetText(_activeText);
}

void UITextToggle::OnDisabled() {
  if (auto* text = _togglingText.Get()) text->SetText(_disabledText);
}

}  // namespace fortfire
