#pragma once
#include "effects/AnimationProperties.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform { class UiImage; }

namespace fortfire {

// A full-screen image faded in before a level restarts and out after.
class UIFade : public platform::Behaviour {
 public:
  static void Describe(platform::Reflect<UIFade>& r);

  // Alpha 0 -> 1.
  void FadeIn();
  // Alpha 1 -> 0.
  void FadeOut();
  void Setup(platform::UiImage* image, const AnimationProperties& animation);

 private:
  void Fade(float from, float to);

  AnimationProperties _fadeAnimation;
  platform::Ref<platform::UiImage> _fadingImage;
};

}  // namespace fortfire
