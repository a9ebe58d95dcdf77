#include "effects/TweenSequenceAnimation.h"

#include "platform/tween/Tweens.h"

namespace fortfire {

void TweenSequenceAnimation::TryKillAndCreateNewSequence() {
  TryKillSequence();
  _sequence = platform::Tweens::MakeSequence(*this);
}

void TweenSequenceAnimation::TryKillSequence() {
  if (_sequence) _sequence->Kill(false);
  _sequence.reset();
}

void TweenSequenceAnimation::TryLoopSequence(const AnimationLoopProperties& properties) {
  if (_sequence) _sequence->SetLoops(properties.Loops(), properties.Type());
}

}  // namespace fortfire
