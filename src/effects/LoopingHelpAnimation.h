#pragma once
#include "effects/CustomAnimation.h"
#include "platform/core/Transform.h"

namespace fortfire {

// A hint that pulses a transform a few times, pauses, and starts again, until stopped.
class LoopingHelpAnimation : public CustomAnimation {
 public:
  static void Describe(platform::Reflect<LoopingHelpAnimation>& r);
  void Awake() override;
  // Never completes, so the callback is never called.
  void Play(Callback callback) override;
  // Kills the pulses; the scale stays where it was.
  void Stop() override { TryKillSequence(); }
  void Setup(platform::Transform* target, float scaleMultiply, float delay, int impulsesCount,
             const AnimationProperties& animation);

 private:
  platform::Ref<platform::Transform> _animatingTransform;
  float _scaleMultiply = 1.2f;
  float _delay = 1;
  int _impulsesCount = 2;
  AnimationProperties _animation;
  platform::Vector3 _originScale{1};
};

}  // namespace fortfire
