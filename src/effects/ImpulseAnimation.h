#pragma once
#include <optional>

#include "effects/CustomAnimation.h"
#include "platform/core/Transform.h"

namespace fortfire {

// One pulse: scales a transform up by a factor and back to its own scale.
class ImpulseAnimation : public CustomAnimation {
 public:
  static void Describe(platform::Reflect<ImpulseAnimation>& r);
  void Play(Callback callback) override;
  void Stop() override { TryKillSequence(); }
  void Setup(platform::Transform* target, float scaleMultiply, const AnimationProperties& animation);

 private:
  // The transform's scale the first time it is needed.
  platform::Vector3 OriginScale();

  platform::Ref<platform::Transform> _animatingTransform;
  float _scaleMultiply = 1.2f;
  AnimationProperties _animation;
  std::optional<platform::Vector3> _originScale;
};

}  // namespace fortfire
