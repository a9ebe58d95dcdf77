#pragma once
#include <vector>

#include "economy/ShopPage.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"

namespace fortfire {

class Bank;
class SkinData;
class User;

// The skin shop's logic: open or closed, the page shown, buying with soft currency and
// unlocking for a rewarded ad. The screen is ShopUI.
class SkinShop : public platform::Behaviour {
 public:
  static void Describe(platform::Reflect<SkinShop>& r);
  static constexpr const char* AD_PLACEMENT = "shop";

  platform::Event<> OnOpenedEvent;
  platform::Event<> OnClosedEvent;
  platform::Event<> OnPageChangedEvent;

  const std::vector<ShopPage>& Pages() const { return _pages; }
  bool IsOpened() const { return _isOpened; }
  // Opening goes back to the first page; an unchanged value does nothing.
  void SetIsOpened(bool value);
  int PageNumber() const { return _pageNumber; }
  void SetPageNumber(int value);
  // The page shown, or null when the shop has no pages.
  const ShopPage* Page() const;

  [[nodiscard]] bool TryBuySkin(SkinData& skin);
  void TryUnlockSkinForReward(SkinData& skin);

  void SetPages(std::vector<ShopPage> pages) { _pages = std::move(pages); }

 private:
  std::vector<ShopPage> _pages;
  User* _user = nullptr;
  platform::Ref<Bank> _bank;
  bool _isOpened = false;
  int _pageNumber = 0;
  SkinData* _rewardedSkin = nullptr;
};

}  // namespace fortfire
