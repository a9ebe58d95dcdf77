#pragma once
#include "platform/core/Ref.h"
#include "tutorial/ITutorialShop.h"

namespace fortfire {

class UnitShop;

// The unit shop as the buy lesson sees it. A scene without a shop offers no purchase.
class UnitShopLessons : public ITutorialShop {
 public:
  explicit UnitShopLessons(UnitShop* shop);
  platform::Event<>& UnitBoughtEvent() override;
  // A free place, and the coins or a loaded rewarded ad to pay with.
  bool CanBuyNow() const override;

 private:
  platform::Ref<UnitShop> _shop;
  platform::Event<> _none;
};

}  // namespace fortfire
