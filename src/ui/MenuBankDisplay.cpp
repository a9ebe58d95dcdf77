/*
 * Forwards show and hide to the coin and soft read-outs, with animation. Either may be missing and
 * is then skipped, and callers are not told whether anything changed.
 */
#include "ui/MenuBankDisplay.h"

#include "ui/BankDisplay.h"
#include "platform/data/Reflect.h"

namespace fortfire {

PLATFORM_COMPONENT(MenuBankDisplay);

void MenuBankDisplay::Describe(platform::Reflect<MenuBankDisplay>& r) {
  r.Field("_coinsDisplay", &MenuBankDisplay::_coinsDisplay);
  r.Field("_softDisplay", &MenuBankDisplay::_softDisplay);
}

void MenuBankDisplay::TryShow() {
  if (auto* d = _coinsDisplay.Get()) d->TryShow(true);
  if (auto* d = _softDisplay.Get()) d->TryShow(true);
}

void MenuBankDisplay::TryHide() {
  if (auto* d = _coinsDisplay.Get()) d->TryHide(true);
  if (auto* d = _softDisplay.Get()) d->TryHide(true);
}

}  // namespace fortfire
