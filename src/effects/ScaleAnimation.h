/*
 * A scale animation whose two ends come from reflected fields or from Setup and are read at the
 * next Play.
 */
#pragma once
#include "effects/CustomAnimation.h"
#include "platform/core/Transform.h"

namespace fortfire {

// Scales a transform from one local scale to another.
class ScaleAnimation : public CustomAnimation {
 public:
  static void Describe(platform::Reflect<ScaleAnimation>& r);
  void Play(Callback callback) override;
  // The scale stays where the kill caught it.
  void Stop() override { TryKillSequence(); }
  void Setup(platform::Transform* target, platform::Vector3 originScale, platform::Vector3 targetScale);

 private:
  platform::Ref<platform::Transform> _scalingTransform;
  // The defaults grow the transform from nothing to full size.
  platform::Vector3 _originScale{0};
  platform::Vector3 _targetScale{1};
};

}  // namespace fortfire
