/*
 * Credits _addAmount coins to the injected bank whenever the AdCoins handler runs; the amount is 0
 * until the reflected field sets it.
 */
#include "ui/CoinsCheat.h"

#include "economy/Bank.h"
#include "platform/data/Reflect.h"

namespace fortfire {

PLATFORM_COMPONENT(CoinsCheat);

void CoinsCheat::Describe(platform::Reflect<CoinsCheat>& r) {
  r.Field("_addAmount", &CoinsCheat::_addAmount);
  r.Inject(&CoinsCheat::_bank, "_bank");
  r.Handler("AdCoins", &CoinsCheat::AdCoins);
}

void CoinsCheat::AdCoins() { _bank->Add(CurrencyType::Coins, _addAmount); }

}  // namespace fortfire
