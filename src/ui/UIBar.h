#pragma once
#include "platform/events/Event.h"
#include "ui/UIPanel.h"

namespace platform { class UiImage; }

namespace fortfire {

// A panel that shows a value in 0..1 as the fill of an image.
class UIBar : public UIPanel {
 public:
  static void Describe(platform::Reflect<UIBar>& r);

  platform::Event<> OnFillChangedEvent;

  float FillAmount() const { return _fillAmount; }
  // Clamped to 0..1; an unchanged value does nothing.
  void SetFillAmount(float value);
  bool Animations() const { return _animations; }
  void SetAnimations(bool value) { _animations = value; }
  platform::UiImage* FillImage() const { return _fillImage.Get(); }
  void SetFillImage(platform::UiImage* image);

 protected:
  // Puts _fillAmount on the image.
  virtual void RefreshImage() = 0;

  platform::Ref<platform::UiImage> _fillImage;
  // -1 so that the first assignment always takes effect.
  float _fillAmount = -1;
  bool _animations = true;
};

}  // namespace fortfire
