#pragma once
#include "effects/CustomAnimation.h"
#include "platform/ui/RectTransform.h"

namespace fortfire {

// Slides an interface rectangle from one anchored position to another.
class UIMoveAnimation : public CustomAnimation {
 public:
  static void Describe(platform::Reflect<UIMoveAnimation>& r);
  void Play(Callback callback) override;
  // Kills the slide and puts the rectangle where the slide ends.
  void Stop() override;
  void Setup(platform::RectTransform* rect, platform::Vector2 origin, platform::Vector2 target);

 private:
  platform::Ref<platform::RectTransform> _animatingRect;
  platform::Vector2 _originAnchoredPosition{0};
  platform::Vector2 _targetAnchoredPosition{0};
};

}  // namespace fortfire
