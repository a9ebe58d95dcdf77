#pragma once
#include <algorithm>
#include <optional>
#include <utility>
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
  // The first slider position in 0..1 that no section selects, if any (the slider sweeps the
  // whole dial, so a gap would leave the payment without a multiplier).
  std::optional<float> UncoveredPosition() const {
    constexpr float SLACK = 1e-4f;
    std::vector<std::pair<float, float>> spans;
    for (const RewardSection& s : _sections) spans.emplace_back(s.Range().MinValue(), s.Range().MaxValue());
    std::sort(spans.begin(), spans.end());
    float covered = 0.0f;
    for (const auto& [low, high] : spans) {
      if (low > covered + SLACK) return covered;
      covered = std::max(covered, high);
    }
    if (covered < 1.0f - SLACK) return covered;
    return std::nullopt;
  }

  static void Describe(platform::Reflect<RewardRoulette>& r) {
    r.Field("_skips", &RewardRoulette::_skips);
    r.Field("_template", &RewardRoulette::_template);
    r.Field("_sections", &RewardRoulette::_sections);
  }
};

}  // namespace fortfire
