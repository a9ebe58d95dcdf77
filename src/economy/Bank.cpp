/*
 * Reads and writes the two balances, in the settings store or, in test mode, in the fields _coins
 * and _soft. Reads turn a negative stored value into 0; both setters go through Write, which
 * clamps, saves and raises the change event. Awake copies the test amounts, so SetTesting must
 * come before it.
 */
#include "economy/Bank.h"

#include "economy/IUnitShop.h"
#include "economy/SafeAmount.h"
#include "platform/data/Reflect.h"
#include "platform/log/Log.h"
#include "platform/services/PlatformServices.h"

namespace fortfire {

PLATFORM_COMPONENT(Bank);

void Bank::Describe(platform::Reflect<Bank>& r) {
  r.Field("_isTesting", &Bank::_isTesting);
  r.Field("_testCoins", &Bank::_testCoins);
  r.Field("_testSoft", &Bank::_testSoft);
  r.Field("_unitShop", &Bank::_unitShop);
  r.Property("Coins", &Bank::Coins);
  r.Property("Soft", &Bank::Soft);
}

void Bank::Awake() {
  if (_isTesting) {
    _coins = _testCoins;
    _soft = _testSoft;
  }
}

int Bank::StartingCoins() const {
  if (auto* shop = _unitShop.Get()) return shop->Price();
  if (!_warnedNoShop) {
    platform::Log::Warning("[Bank] {0} has no unit shop to price the first unit: a new player starts with 0 coins",
                           gameObject().Path());
    _warnedNoShop = true;
  }
  return 0;
}

int Bank::Coins() const {
  if (_isTesting) return _coins;
  // The key's presence, not its value, marks a new player: a stored 0 stays 0.
  return platform::Settings().HasKey(COINS_KEY) ? Stored(COINS_KEY, _warnedNegativeCoins) : StartingCoins();
}

int Bank::Soft() const { return _isTesting ? _soft : Stored(SOFT_KEY, _warnedNegativeSoft); }

int Bank::Stored(const char* key, bool& warned) const {
  const int value = platform::Settings().GetInt(key, 0);
  if (value >= 0) return value;
  // Only an edited or damaged store holds a debt: it is neither shown nor paid out on top of.
  if (!warned)
    platform::Log::Warning("[Bank] the stored '{0}' is {1}, below 0; the balance counts as 0", key, value);
  warned = true;
  return 0;
}

void Bank::SetCoins(int value) { Write(value, _coins, COINS_KEY, OnCoinsChangedEvent); }

void Bank::SetSoft(int value) { Write(value, _soft, SOFT_KEY, OnSoftChangedEvent); }

void Bank::Add(CurrencyType currency, int amount) {
  // Builds on the balance as read: a stored -50 counts as 0, so adding 100 saves 100.
  SetBalance(currency, SafeAmount::Add(Balance(currency), amount));
}

void Bank::Write(int value, int& field, const char* key, platform::Event<>& changed) {
  if (value < 0) value = 0;
  // The fields start at -1, which no clamped value equals, so the first write outside test mode is
  // saved and announced.
  if (value == field) return;
  field = value;
  if (!_isTesting) platform::Settings().SetInt(key, value);
  changed.Raise();
}

}  // namespace fortfire
