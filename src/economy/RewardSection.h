#pragma once
#include "contracts/Range.h"
#include "platform/data/Reflect.h"
#include "platform/math/Math.h"

namespace fortfire {

// One coloured section of the reward roulette: the slider positions (0..1, both ends
// included) that select it, and the multiplier it gives.
struct RewardSection {
  platform::Color _color{1, 1, 1, 1};
  fortfire::Range _range;
  int _rewardValue = 1;

  const platform::Color& Color() const { return _color; }
  const fortfire::Range& Range() const { return _range; }
  int RewardValue() const { return _rewardValue; }
  bool Contains(float position) const { return position >= _range.MinValue() && position <= _range.MaxValue(); }

  static void Describe(platform::Reflect<RewardSection>& r) {
    r.Field("_color", &RewardSection::_color);
    r.Field("_range", &RewardSection::_range);
    r.Field("_rewardValue", &RewardSection::_rewardValue);
  }
};

}  // namespace fortfire
