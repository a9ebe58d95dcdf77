#include "ui/UISpriteToggle.h"

namespace fortfire {

PLATFORM_COMPONENT(UISpriteToggle);

void UISpriteToggle::Describe(platform::Reflect<UISpriteToggle>& r) {
  r.Base<Toggle>();
  r.Field("_togglingImage", &UISpriteToggle::_togglingImage);
  r.Field("_activeSprite", &UISpriteToggle::_activeSprite);
  r.Field("_disabledSprite", &UISpriteToggle::_disabledSprite);
}

void UISpriteToggle::OnActive() {
  if (auto* image = _togglingImage.Get()) image->SetSprite(_activeSprite);
}

void UISpriteToggle::OnDisabled() {
  if (auto* image = _togglingImage.Get()) image->SetSprite(_disabledSprite);
}

}  // namespace fortfire
