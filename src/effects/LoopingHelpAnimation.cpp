/*
 * Repeats a group of scale pulses without end, to draw the eye. The origin scale is taken in Awake
 * or Setup rather than in Play, so restarting in mid-pulse does not shift it.
 */
#include "effects/LoopingHelpAnimation.h"

#include "platform/tween/TransformTweens.h"

namespace fortfire {

PLATFORM_COMPONENT(LoopingHelpAnimation);

void LoopingHelpAnimation::Describe(platform::Reflect<LoopingHelpAnimation>& r) {
  r.Base<CustomAnimation>();
  r.Field("_animatingTransform", &LoopingHelpAnimation::_animatingTransform);
  r.Field("_scaleMultiply", &LoopingHelpAnimation::_scaleMultiply);
  r.Field("_delay", &LoopingHelpAnimation::_delay);
  r.Field("_impulsesCount", &LoopingHelpAnimation::_impulsesCount);
  r.Field("_animation", &LoopingHelpAnimation::_animation);
}

void LoopingHelpAnimation::Awake() {
  if (auto* t = _animatingTransform.Get()) _originScale = t->localScale();
}

void LoopingHelpAnimation::Setup(platform::Transform* target, float scaleMultiply, float delay,
                                 int impulsesCount, const AnimationProperties& animation) {
  _animatingTransform.Reset(target);
  _scaleMultiply = scaleMultiply;
  _delay = delay;
  _impulsesCount = impulsesCount;
  _animation = animation;
  // A null target keeps the earlier scale, which Play then never uses.
  if (target) _originScale = target->localScale();
}

// The callback is ignored because an endless sequence never completes. PostProcessAnimation is not
// called, so the inherited loop settings have no effect here.
void LoopingHelpAnimation::Play(Callback) {
  TryKillAndCreateNewSequence();
  platform::Sequence* sequence = Sequence();
  if (auto* t = _animatingTransform.Get()) {
    // Two impulses of 0.25 seconds each way make a pass of one second. A count of 0 appends
    // nothing.
    for (int i = 0; i < _impulsesCount; ++i) {
      auto up = platform::DOScale(*t, _originScale * _scaleMultiply, _animation.Duration());
      up->SetEase(_animation.Ease());
      auto back = platform::DOScale(*t, _originScale, _animation.Duration());
      back->SetEase(_animation.Ease());
      sequence->Append(up).Append(back);
    }
  }
  sequence->SetDelay(_delay);
  // Each pass ends at the origin scale, so Restart begins the next one without a jump.
  sequence->SetLoops(platform::Tween::ENDLESS, platform::LoopType::Restart);
}

}  // namespace fortfire
