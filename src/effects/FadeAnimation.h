#pragma once
#include "effects/CustomAnimation.h"
#include "platform/ui/CanvasGroup.h"

namespace fortfire {

// Fades a canvas group from one alpha to another.
class FadeAnimation : public CustomAnimation {
 public:
  static void Describe(platform::Reflect<FadeAnimation>& r);
  void Play(Callback callback) override;
  void Stop() override { TryKillSequence(); }
  void Setup(platform::CanvasGroup* group, float originFade, float targetFade);

 private:
  platform::Ref<platform::CanvasGroup> _fadeGroup;
  float _originFade = 0;
  float _targetFade = 1;
};

}  // namespace fortfire
