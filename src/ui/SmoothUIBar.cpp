#include "ui/SmoothUIBar.h"

#include "platform/tween/UiTweens.h"
#include "platform/ui/UiImage.h"

namespace fortfire {

PLATFORM_COMPONENT(SmoothUIBar);

void SmoothUIBar::Describe(platform::Reflect<SmoothUIBar>& r) {
  r.Base<UIBar>();
  r.Field("_animation", &SmoothUIBar::_animation);
}

void SmoothUIBar::RefreshImage() {
  platform::UiImage* image = _fillImage.Get();
  if (!image) return;
  if (!_animations) {
    image->SetFillAmount(_fillAmount);
    return;
  }
  // Each change starts its own glide from wherever the image is now.
  platform::DOFillAmount(*image, _fillAmount, _animation.Duration())
      ->SetEase(_animation.Ease(), _animation.EaseOvershoot());
}

}  // namespace fortfire
