#pragma once
#include "platform/data/Reflect.h"
#include "platform/tween/Ease.h"

namespace fortfire {

// How long an animation takes and how it eases (designer data).
struct AnimationProperties {
  float _duration = 0;
  platform::Ease _ease = platform::Ease::Linear;
  float _easeOvershoot = 1.7f;

  float Duration() const { return _duration; }
  platform::Ease Ease() const { return _ease; }
  float EaseOvershoot() const { return _easeOvershoot; }

  static void Describe(platform::Reflect<AnimationProperties>& r) {
    r.Field("_duration", &AnimationProperties::_duration);
    r.Field("_ease", &AnimationProperties::_ease);
    r.Field("_easeOvershoot", &AnimationProperties::_easeOvershoot);
  }
};

}  // namespace fortfire
