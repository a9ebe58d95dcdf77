/*
 * Shows a rewarded ad on a press and credits the configured amount to the bank once the ad reports
 * completion.
 */
#include "ui/AddCoinsButton.h"

#include "economy/Bank.h"
#include "platform/data/Reflect.h"
#include "platform/services/PlatformServices.h"

namespace fortfire {

PLATFORM_COMPONENT(AddCoinsButton);

void AddCoinsButton::Describe(platform::Reflect<AddCoinsButton>& r) {
  r.Field("_addAmount", &AddCoinsButton::_addAmount);
  r.Field("_currency", &AddCoinsButton::_currency);
  r.Inject(&AddCoinsButton::_bank, "_bank");
  r.Handler("OnClick", &AddCoinsButton::OnClick);
}

void AddCoinsButton::OnClick() {
  if (_waitingForAd) return;
  // The callback may run after this button is destroyed, so it holds a Ref and stops when that
  // comes back empty.
  platform::Ref<AddCoinsButton> self(this);
  const int result = platform::Ads().ShowRewarded(
      &gameObject(),
      [self](bool complete) {
        auto* button = self.Get();
        if (!button) return;
        button->_waitingForAd = false;
        if (complete && button->_bank) button->_bank->Add(button->_currency, button->_addAmount);
      },
      AD_PLACEMENT);
  // Any result other than SHOWN leaves the flag clear, so the player can press again at once.
  _waitingForAd = result == platform::AdResult::SHOWN;
}

}  // namespace fortfire
