/*
 * Decides one shop step at a time from a snapshot of the places, changing nothing itself. The
 * caller applies the step and asks again with fresh places.
 */
#include "app/ShopRule.h"

#include <algorithm>

namespace fortfire {

std::vector<ShopStep> MergeCandidates(const std::vector<ShopPlace>& places) {
  std::vector<int> order;
  for (int i = 0; i < static_cast<int>(places.size()); ++i)
    if (!places[i].kind.empty() && places[i].mergeable) order.push_back(i);
  // Being stable, the sort keeps place order within a level. Places B2, A1, B2, A1 give the order
  // 1, 3, 0, 2, and so the pairs (1, 3) and then (0, 2).
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return places[a].level < places[b].level; });
  std::vector<ShopStep> pairs;
  for (size_t i = 0; i < order.size(); ++i)
    for (size_t j = i + 1; j < order.size(); ++j)
      if (places[order[i]].kind == places[order[j]].kind)
        pairs.push_back({ShopStep::Kind::Merge, order[i], order[j]});
  return pairs;
}

ShopStep NextShopStep(const std::vector<ShopPlace>& places, bool canAffordAUnit) {
  // An empty step means Done, so without the means to buy nothing is merged either.
  if (!canAffordAUnit) return {};
  const bool hasFreePlace =
      std::any_of(places.begin(), places.end(), [](const ShopPlace& p) { return p.kind.empty(); });
  if (hasFreePlace) return {ShopStep::Kind::Buy};
  // A full base makes room for the next purchase; merging sooner would leave coins unspent.
  const std::vector<ShopStep> pairs = MergeCandidates(places);
  return pairs.empty() ? ShopStep{} : pairs.front();
}

}  // namespace fortfire
