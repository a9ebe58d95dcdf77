/*
 * Plays one scale tween in the sequence inherited from the base class. Play replaces the old
 * sequence, sets the start scale, appends the tween and hands the callback on; Setup only stores
 * values for the next Play.
 */
#include "effects/ScaleAnimation.h"

#include "platform/tween/TransformTweens.h"

namespace fortfire {

PLATFORM_COMPONENT(ScaleAnimation);

void ScaleAnimation::Describe(platform::Reflect<ScaleAnimation>& r) {
  r.Base<CustomAnimation>();
  r.Field("_scalingTransform", &ScaleAnimation::_scalingTransform);
  r.Field("_originScale", &ScaleAnimation::_originScale);
  r.Field("_targetScale", &ScaleAnimation::_targetScale);
}

void ScaleAnimation::Setup(platform::Transform* target, platform::Vector3 originScale,
                           platform::Vector3 targetScale) {
  _scalingTransform.Reset(target);
  _originScale = originScale;
  _targetScale = targetScale;
}

void ScaleAnimation::Play(Callback callback) {
  TryKillAndCreateNewSequence();
  if (auto* t = _scalingTransform.Get()) {
    // The tween is given only its end value, so the start has to be written first.
    t->SetLocalScale(_originScale);
    auto scale = platform::DOScale(*t, _targetScale, _properties.Duration());
    scale->SetEase(_properties.Ease(), _properties.EaseOvershoot());
    Sequence()->Append(scale);
  }
  // Reached without a transform too, so the callback is handed on even when the sequence is empty.
  PostProcessAnimation(std::move(callback));
}

}  // namespace fortfire
