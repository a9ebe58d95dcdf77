#pragma once
#include <string>
#include <vector>

namespace fortfire {

// How the machine's player spends its coins in the menu, the one rule that both the campaign
// run (on the real shop) and the balance games' base (worked out on paper) follow: buy while a
// place is free and a unit can be paid for; when every place is taken and a unit could still be
// bought, merge the lowest pair of equal units to make room for it.
struct ShopPlace {
  std::string kind;        // empty for a free place
  int level = 0;           // the kind's level, lower merges first
  bool mergeable = false;  // a merge recipe takes this kind
};

struct ShopStep {
  enum class Kind { Buy, Merge, Done };
  Kind kind = Kind::Done;
  // For a merge: the places (indices into the list given) of the pair; the unit on `from` is
  // dragged onto the one on `onto`.
  int onto = -1;
  int from = -1;
};

ShopStep NextShopStep(const std::vector<ShopPlace>& places, bool canAffordAUnit);

// The merge pairs in the order the rule tries them (lowest level first, then place order);
// a pair the game refuses is skipped for the next.
std::vector<ShopStep> MergeCandidates(const std::vector<ShopPlace>& places);

}  // namespace fortfire
