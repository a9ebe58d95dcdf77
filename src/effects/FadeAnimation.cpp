/*
 * Builds a sequence with a single alpha tween and leaves callback, delay and looping to
 * PostProcessAnimation.
 */
#include "effects/FadeAnimation.h"

#include "platform/tween/UiTweens.h"

namespace fortfire {

PLATFORM_COMPONENT(FadeAnimation);

void FadeAnimation::Describe(platform::Reflect<FadeAnimation>& r) {
  r.Base<CustomAnimation>();
  r.Field("_fadeGroup", &FadeAnimation::_fadeGroup);
  r.Field("_originFade", &FadeAnimation::_originFade);
  r.Field("_targetFade", &FadeAnimation::_targetFade);
}

void FadeAnimation::Setup(platform::CanvasGroup* group, float originFade, float targetFade) {
  _fadeGroup.Reset(group);
  _originFade = originFade;
  _targetFade = targetFade;
}

void FadeAnimation::Play(Callback callback) {
  TryKillAndCreateNewSequence();
  if (auto* group = _fadeGroup.Get()) {
    // Set at once, not by the tween, so the group already shows the origin alpha during a start
    // delay.
    group->SetAlpha(_originFade);
    auto fade = platform::DOFade(*group, _targetFade, _properties.Duration());
    fade->SetEase(_properties.Ease(), _properties.EaseOvershoot());
    Sequence()->Append(fade);
  }
  // Also reached without a group, with nothing appended to the sequence.
  PostProcessAnimation(std::move(callback));
}

}  // namespace fortfire
