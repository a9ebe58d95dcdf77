#pragma once
#include <vector>

#include "economy/RewardSection.h"
#include "platform/data/Prefab.h"

namespace fortfire {

// One roulette on offer: from how many declined ads in a row it is offered, a ready-made dial
// for the needle look, and its sections in drawing and lookup order.
struct RewardRoulette {
  int _skips = 0;
  platform::Prefab _template;
  std::vector<RewardSection> _sections;

  int Skips() const { return _skips; }
  const platform::Prefab& Template() const { return _template; }
  const std::vector<RewardSection>& Sections() const { return _sections; }

  static void Describe(platform::Reflect<RewardRoulette>& r) {
    r.Field("_skips", &RewardRoulette::_skips);
    r.Field("_template", &RewardRoulette::_template);
    r.Field("_sections", &RewardRoulette::_sections);
  }
};

}  // namespace fortfire
