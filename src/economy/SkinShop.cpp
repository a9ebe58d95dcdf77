/*
 * Holds the shop's open state and page, and makes a skin owned through payment or a completed
 * rewarded ad. Both ways first ask the user whether the skin can be unlocked. A purchase finishes
 * within the call, while the ad route keeps the skin in _rewardedSkin until the callback runs.
 */
#include "economy/SkinShop.h"

#include "economy/Bank.h"
#include "economy/SkinData.h"
#include "economy/User.h"
#include "platform/data/Reflect.h"
#include "platform/services/PlatformServices.h"
#include "platform/storage/SettingsStore.h"

namespace fortfire {

PLATFORM_COMPONENT(SkinShop);

void SkinShop::Describe(platform::Reflect<SkinShop>& r) {
  r.Field("_pages", &SkinShop::_pages);
  r.Inject(&SkinShop::_user, "_user");
  r.Inject(&SkinShop::_bank, "_bank");
  r.Property("IsOpened", &SkinShop::IsOpened);
  r.Property("PageNumber", &SkinShop::PageNumber);
}

void SkinShop::SetIsOpened(bool value) {
  if (value == _isOpened) return;
  _isOpened = value;
  if (value) {
    // Reset before the event, so listeners of OnOpenedEvent already see page 0; if another page
    // was set, OnPageChangedEvent comes first.
    SetPageNumber(0);
    OnOpenedEvent.Raise();
  } else {
    OnClosedEvent.Raise();
  }
}

void SkinShop::SetPageNumber(int value) {
  if (value == _pageNumber) return;
  _pageNumber = value;
  OnPageChangedEvent.Raise();
}

const ShopPage* SkinShop::Page() const {
  // SetPageNumber stores any value unchecked, so the range is tested here.
  if (_pageNumber < 0 || _pageNumber >= static_cast<int>(_pages.size())) return nullptr;
  return &_pages[static_cast<size_t>(_pageNumber)];
}

bool SkinShop::TryBuySkin(SkinData& skin) {
  if (!_user->CanUnlockSkin(skin.ID())) return false;
  if (_bank->Soft() < skin.Price()) return false;
  // The soft currency and the owned list land together: a kill never keeps one without the other.
  platform::Settings().Batch([&] {
    _bank->SetSoft(_bank->Soft() - skin.Price());
    static_cast<void>(_user->TryUnlockSkin(skin.ID()));
  });
  return true;
}

void SkinShop::TryUnlockSkinForReward(SkinData& skin) {
  if (!_user->CanUnlockSkin(skin.ID())) return;
  // Set before the ad is requested, so the callback finds it even if it runs at once.
  _rewardedSkin = &skin;
  platform::Ref<SkinShop> self(this);
  static_cast<void>(platform::Ads().ShowRewarded(
      &gameObject(),
      [self](bool complete) {
        // The shop may be gone when the ad ends, hence the Ref. Clearing _rewardedSkin below makes
        // a repeated callback do nothing.
        auto* shop = self.Get();
        if (!shop || !shop->_rewardedSkin) return;
        SkinData* skin = shop->_rewardedSkin;
        shop->_rewardedSkin = nullptr;
        if (complete && shop->_user->TryUnlockSkin(skin->ID())) shop->_user->SetCurrentSkin(skin->ID());
      },
      AD_PLACEMENT));
}

}  // namespace fortfire
