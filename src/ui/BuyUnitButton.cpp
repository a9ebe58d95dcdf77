/*
 * Keeps a buy button in step with the unit shop. Awake ties clicks, shop refreshes and coin
 * changes to this object, and the last two lead to Refresh, which repaints everything from the
 * shop's current state. A hidden button ignores them, so Show repaints once the panel is up. A
 * click goes straight to the shop.
 */
#include "ui/BuyUnitButton.h"

#include <string>

#include "fortress/ICoinPurse.h"
#include "economy/UnitShop.h"
#include "game/Level.h"
#include "game/LevelsManager.h"
#include "platform/data/Reflect.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/RewardButton.h"
#include "contracts/IToggle.h"

namespace fortfire {

PLATFORM_COMPONENT(BuyUnitButton);

void BuyUnitButton::Describe(platform::Reflect<BuyUnitButton>& r) {
  r.Base<UIPanel>();
  r.Field("_coinsBuymentContent", &BuyUnitButton::_coinsBuymentContent);
  r.Field("_adBuymentContent", &BuyUnitButton::_adBuymentContent);
  r.Field("_buttonText", &BuyUnitButton::_buttonText);
  r.Field("_button", &BuyUnitButton::_button);
  r.Field("_rewardButton", &BuyUnitButton::_rewardButton);
  r.Inject(&BuyUnitButton::_unitShop, "_unitShop");
  r.Inject(&BuyUnitButton::_levelsManager, "_levelsManager");
  r.Handler("OnClick", &BuyUnitButton::OnClick);
  r.Property("IsAdLook", &BuyUnitButton::IsAdLook);
  r.Property("Label", &BuyUnitButton::Label);
}

void BuyUnitButton::Awake() {
  _toggle = GetComponent<IToggle>();
  // The raw interface pointer cannot tell whether its component still exists, so a Ref to the same
  // object is kept beside it and tested before each use. If the toggle is not a component, the
  // cast gives null and the toggle is left alone.
  if (_toggle) _toggleOwner = dynamic_cast<platform::Component*>(_toggle);
  if (_button) _button->onClick.Subscribe(*this, [this] { OnClick(); });
  if (auto* shop = _unitShop.Get()) {
    shop->OnRefreshEvent.Subscribe(*this, [this] { Refresh(); });
    if (auto* coins = shop->Coins()) coins->CoinsChangedEvent().Subscribe(*this, [this] { Refresh(); });
  }
}

void BuyUnitButton::Start() {
  auto* level = _levelsManager ? _levelsManager->CurrentLevel() : nullptr;
  if (level && level->Type() == LevelType::BonusBossFight) {
    // The bonus boss level has no unit buying, so the button goes away and the first repaint is
    // skipped.
    TryHide(true);
    return;
  }
  Refresh();
}

void BuyUnitButton::Show(bool animation) {
  UIPanel::Show(animation);
  Refresh();
}

void BuyUnitButton::Refresh() {
  auto* shop = _unitShop.Get();
  if (!IsShowing() || !shop) return;
  if (_toggle && _toggleOwner) _toggle->SetActive(shop->CanBuyUnit());
  // One flag drives both contents, so they are never active together, and the reward button
  // refreshes only in the ad look.
  const bool coins = shop->IsEnoughCoins();
  if (auto* o = _coinsBuymentContent.Get()) o->SetActive(coins);
  if (auto* o = _adBuymentContent.Get()) o->SetActive(!coins);
  if (auto* reward = _rewardButton.Get()) reward->SetRefresh(!coins);
  // A price of 50 reads "Buy 50". When the coins run short the text is not touched and keeps the
  // last price written.
  if (coins)
    if (auto* text = _buttonText.Get()) text->SetText(TEXT_PREFIX + std::to_string(shop->Price()));
}

void BuyUnitButton::OnClick() {
  // The click is the same in both looks; the shop decides what a purchase attempt does.
  if (auto* shop = _unitShop.Get()) shop->TryBuyUnit();
}

bool BuyUnitButton::IsAdLook() const {
  auto* ad = _adBuymentContent.Get();
  return ad && ad->activeSelf();
}

std::string BuyUnitButton::Label() const { return _buttonText ? _buttonText->text() : ""; }

}  // namespace fortfire
