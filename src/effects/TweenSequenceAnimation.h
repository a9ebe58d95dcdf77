#pragma once
#include "effects/AnimationLoopProperties.h"
#include "platform/core/Behaviour.h"
#include "platform/tween/Sequence.h"

namespace fortfire {

// A behaviour that owns at most one tween sequence and replaces it on each play.
class TweenSequenceAnimation : public platform::Behaviour {
 public:
  static void Describe(platform::Reflect<TweenSequenceAnimation>& r) {}

  // The current sequence, or null.
  platform::Sequence* Sequence() const { return _sequence.get(); }

  // Kills the current sequence without completing it, then starts an empty one.
  void TryKillAndCreateNewSequence();
  // Kills the current sequence without completing it, if there is one.
  void TryKillSequence();
  // Makes the current sequence loop as the properties say.
  void TryLoopSequence(const AnimationLoopProperties& properties);

  void OnDestroy() override { TryKillSequence(); }

 private:
  platform::SequencePtr _sequence;
};

}  // namespace fortfire
