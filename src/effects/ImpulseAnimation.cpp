/*
 * Plays two scale tweens in a row, up and back, both measured from a remembered origin scale.
 */
#include "effects/ImpulseAnimation.h"

#include "platform/tween/TransformTweens.h"

namespace fortfire {

PLATFORM_COMPONENT(ImpulseAnimation);

void ImpulseAnimation::Describe(platform::Reflect<ImpulseAnimation>& r) {
  r.Base<CustomAnimation>();
  r.Field("_animatingTransform", &ImpulseAnimation::_animatingTransform);
  r.Field("_scaleMultiply", &ImpulseAnimation::_scaleMultiply);
  r.Field("_animation", &ImpulseAnimation::_animation);
}

void ImpulseAnimation::Setup(platform::Transform* target, float scaleMultiply,
                             const AnimationProperties& animation) {
  _animatingTransform.Reset(target);
  _scaleMultiply = scaleMultiply;
  _animation = animation;
  // A new target has its own scale, so the remembered one is dropped and read again at the next
  // Play.
  _originScale.reset();
}

platform::Vector3 ImpulseAnimation::OriginScale() {
  // Read only once, because a replay may interrupt a pulse: stopped at 1.2 and measured again, a
  // factor of 1.2 would grow it to 1.44. The transform must exist, which Play checks first.
  if (!_originScale) _originScale = _animatingTransform->localScale();
  return *_originScale;
}

void ImpulseAnimation::Play(Callback callback) {
  TryKillAndCreateNewSequence();
  if (auto* t = _animatingTransform.Get()) {
    const platform::Vector3 origin = OriginScale();
    // Timing comes from _animation, not from the inherited _properties.
    auto up = platform::DOScale(*t, origin * _scaleMultiply, _animation.Duration());
    up->SetEase(_animation.Ease());
    auto back = platform::DOScale(*t, origin, _animation.Duration());
    back->SetEase(_animation.Ease());
    Sequence()->Append(up).Append(back);
  }
  PostProcessAnimation(std::move(callback));
}

}  // namespace fortfire
