/*
 * Answers the buy lesson's questions from the unit shop, checking on each call that the shop is
 * there.
 */
#include "app/TutorialSeams.h"

#include "economy/UnitShop.h"
#include "platform/services/AdService.h"
#include "platform/services/PlatformServices.h"

namespace fortfire {

UnitShopLessons::UnitShopLessons(UnitShop* shop) : _shop(shop) {}

platform::Event<>& UnitShopLessons::UnitBoughtEvent() {
  auto* shop = _shop.Get();
  return shop ? shop->OnUnitBoughtEvent : _none;
}

bool UnitShopLessons::CanBuyNow() const {
  auto* shop = _shop.Get();
  // Without a shop or a possible purchase, the means of payment are not looked at.
  if (!shop || !shop->CanBuyUnit()) return false;
  return shop->IsEnoughCoins() || platform::Ads().HasLoadedAd(platform::AdKind::Rewarded);
}

}  // namespace fortfire
