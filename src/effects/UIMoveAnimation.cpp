/*
 * Slides a rectangle with one tween in the inherited sequence. Play jumps to the origin, appends
 * the move and hands the callback on; Stop kills the sequence and jumps to the target, so both
 * read the ends that Setup stored.
 */
#include "effects/UIMoveAnimation.h"

#include "platform/tween/UiTweens.h"

namespace fortfire {

PLATFORM_COMPONENT(UIMoveAnimation);

void UIMoveAnimation::Describe(platform::Reflect<UIMoveAnimation>& r) {
  r.Base<CustomAnimation>();
  r.Field("_animatingRect", &UIMoveAnimation::_animatingRect);
  r.Field("_originAnchoredPosition", &UIMoveAnimation::_originAnchoredPosition);
  r.Field("_targetAnchoredPosition", &UIMoveAnimation::_targetAnchoredPosition);
}

void UIMoveAnimation::Setup(platform::RectTransform* rect, platform::Vector2 origin, platform::Vector2 target) {
  _animatingRect.Reset(rect);
  _originAnchoredPosition = origin;
  _targetAnchoredPosition = target;
}

void UIMoveAnimation::Play(Callback callback) {
  TryKillAndCreateNewSequence();
  if (auto* rect = _animatingRect.Get()) {
    // The tween gets only its end, so a replay has to be put back at the origin first.
    rect->SetAnchoredPosition(_originAnchoredPosition);
    auto move = platform::DOAnchorPos(*rect, _targetAnchoredPosition, _properties.Duration());
    move->SetEase(_properties.Ease(), _properties.EaseOvershoot());
    Sequence()->Append(move);
  }
  PostProcessAnimation(std::move(callback));
}

void UIMoveAnimation::Stop() {
  // Killed first, so the old slide cannot move the rectangle after the jump.
  TryKillSequence();
  if (auto* rect = _animatingRect.Get()) rect->SetAnchoredPosition(_targetAnchoredPosition);
}

}  // namespace fortfire
