#pragma once
#include "platform/data/Reflect.h"
#include "platform/tween/Tween.h"

namespace fortfire {

// How an animation repeats: loop count (-1 endless), loop kind and a start delay.
struct AnimationLoopProperties {
  int _loops = -1;
  platform::LoopType _type = platform::LoopType::Yoyo;
  float _delays = 0;

  int Loops() const { return _loops; }
  platform::LoopType Type() const { return _type; }
  float Delays() const { return _delays; }

  static void Describe(platform::Reflect<AnimationLoopProperties>& r) {
    r.Field("_loops", &AnimationLoopProperties::_loops);
    r.Field("_type", &AnimationLoopProperties::_type);
    r.Field("_delays", &AnimationLoopProperties::_delays);
  }
};

}  // namespace fortfire
