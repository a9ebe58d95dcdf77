/*
 * Fades an image by setting its starting alpha at once and then tweening to the target with the
 * configured duration and easing. Both directions share one path, which does nothing when no image
 * is set.
 */
#include "ui/UIFade.h"

#include "platform/data/Reflect.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/UiImage.h"

namespace fortfire {

PLATFORM_COMPONENT(UIFade);

void UIFade::Setup(platform::UiImage* image, const AnimationProperties& animation) {
  _fadingImage.Reset(image);
  _fadeAnimation = animation;
}

void UIFade::Describe(platform::Reflect<UIFade>& r) {
  r.Field("_fadeAnimation", &UIFade::_fadeAnimation);
  r.Field("_fadingImage", &UIFade::_fadingImage);
}

void UIFade::FadeIn() { Fade(0, 1); }

void UIFade::FadeOut() { Fade(1, 0); }

void UIFade::Fade(float from, float to) {
  platform::UiImage* image = _fadingImage.Get();
  if (!image) return;
  // The tween is given only its end value, so the start must be in place before it is created.
  image->SetAlpha(from);
  platform::DOFade(*image, to, _fadeAnimation.Duration())
      ->SetEase(_fadeAnimation.Ease(), _fadeAnimation.EaseOvershoot());
}

}  // namespace fortfire
