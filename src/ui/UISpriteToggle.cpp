/*
 * Puts the sprite that matches the new state on the image each time the toggle is assigned, and
 * does nothing without an image.
 */
#include "ui/UISpriteToggle.h"

#include "platform/data/Reflect.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiImage.h"

namespace fortfire {

PLATFORM_COMPONENT(UISpriteToggle);

// The sprites are kept as plain pointers, so they must stay alive as long as this toggle can apply
// them. The picture does not change until the next SetActive.
void UISpriteToggle::Setup(platform::UiImage* image, platform::Sprite* activeSprite, platform::Sprite* disabledSprite) {
  _togglingImage.Reset(image);
  _activeSprite = activeSprite;
  _disabledSprite = disabledSprite;
}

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
