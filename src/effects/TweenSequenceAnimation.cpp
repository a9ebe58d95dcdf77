#include "effects/TweenSequenceAnimation.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"

namespace fortfire {

void TweenSequenceAnimation::TryKillAndCreateNewSequence() {
  TryKillSequence();
  _sequence = platform::Tweens::MakeSequence(*this);
  // An animation of the interface plays on the real clock, so the pause card and the settings
  // slide in and out while the battle behind them stands still.
  if (GetComponent<platform::RectTransform>()) _sequence->SetIgnoreTimeScale(true);
}

void TweenSequenceAnimation::TryKillSequence() {
  if (_sequence) _sequence->Kill(false);
  _sequence.reset();
}

void TweenSequenceAnimation::TryLoopSequence(const AnimationLoopProperties& properties) {
  if (_sequence) _sequence->SetLoops(properties.Loops(), properties.Type());
}

}  // namespace fortfire
