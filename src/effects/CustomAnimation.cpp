/*
 * Holds the step that ends a concrete animation's Play: the subclass fills the sequence, then
 * PostProcessAnimation adds what the shared settings ask for.
 */
#include "effects/CustomAnimation.h"

namespace fortfire {

void CustomAnimation::Describe(platform::Reflect<CustomAnimation>& r) {
  r.Base<TweenSequenceAnimation>();
  r.Field("_name", &CustomAnimation::_name);
  r.Field("_properties", &CustomAnimation::_properties);
  r.Field("_playOnEnable", &CustomAnimation::_playOnEnable);
  r.Field("_loop", &CustomAnimation::_loop);
  r.Field("_loopProperties", &CustomAnimation::_loopProperties);
}

void CustomAnimation::OnEnable() {
  if (_playOnEnable) Play(nullptr);
}

void CustomAnimation::PostProcessAnimation(Callback callback) {
  platform::Sequence* sequence = Sequence();
  // Without a sequence the callback is dropped, not called.
  if (!sequence) return;
  if (callback) sequence->OnComplete(std::move(callback));
  if (_loopProperties.Delays() != 0) sequence->SetDelay(_loopProperties.Delays());
  if (_loop) TryLoopSequence(_loopProperties);
}

}  // namespace fortfire
