#pragma once
#include "platform/events/Event.h"

namespace fortfire {

// The unit shop as the buy lesson sees it: the purchase that ends the lesson, and whether the
// player can make one right now (a free place, and the coins or a rewarded ad to pay with).
class ITutorialShop {
 public:
  virtual ~ITutorialShop() = default;
  virtual platform::Event<>& UnitBoughtEvent() = 0;
  virtual bool CanBuyNow() const = 0;
};

}  // namespace fortfire
