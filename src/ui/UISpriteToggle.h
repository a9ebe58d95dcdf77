#pragma once
#include "ui/Toggle.h"

namespace platform {
class Sprite;
class UiImage;
}  // namespace platform

namespace fortfire {

// Swaps an image's sprite between an on and an off picture.
class UISpriteToggle : public Toggle {
 public:
  static void Describe(platform::Reflect<UISpriteToggle>& r);
  void Setup(platform::UiImage* image, platform::Sprite* activeSprite, platform::Sprite* disabledSprite);

 protected:
  void OnActive() override;
  void OnDisabled() override;

 private:
  platform::Ref<platform::UiImage> _togglingImage;
  platform::Sprite* _activeSprite = nullptr;
  platform::Sprite* _disabledSprite = nullptr;
};

}  // namespace fortfire
