#pragma once
#include "economy/CurrencyType.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"

namespace platform { template <class T> class Reflect; }

namespace fortfire {

}  // namespace fortfire
#include "economy/IUnitShop.h"
namespace fortfire {

// The player's coins and soft currency. Callers read a balance, work out the new one and
// assign it; a negative result is stored as 0, and a negative stored balance reads as 0. Outside test mode the balances live in the
// settings store; in test mode only in memory.
class Bank : public platform::Behaviour {
 public:
  static void Describe(platform::Reflect<Bank>& r);

  static constexpr const char* COINS_KEY = "Coins";
  static constexpr const char* SOFT_KEY = "Soft";

  void Awake() override;

  platform::Event<> OnCoinsChangedEvent;
  platform::Event<> OnSoftChangedEvent;

  // A new player owns the unit shop's current price until the first write.
  int Coins() const;
  void SetCoins(int value);
  int Soft() const;
  void SetSoft(int value);

  int Balance(CurrencyType currency) const { return currency == CurrencyType::Soft ? Soft() : Coins(); }
  void SetBalance(CurrencyType currency, int value) {
    if (currency == CurrencyType::Soft) SetSoft(value); else SetCoins(value);
  }
  // Adds without wrapping round at the int range.
  void Add(CurrencyType currency, int amount);

  // Scene set-up from code (tests).
  void SetUnitShop(IUnitShop* shop) { _unitShop.Reset(shop); }
  void SetTesting(bool testing, int coins, int soft) {
    _isTesting = testing;
    _testCoins = coins;
    _testSoft = soft;
  }

 private:
  int StartingCoins() const;
  // A stored balance, never below 0 (with one warning).
  int Stored(const char* key, bool& warned) const;
  void Write(int value, int& field, const char* key, platform::Event<>& changed);

  bool _isTesting = false;
  int _testCoins = 999000;
  int _testSoft = 999000;
  platform::Ref<IUnitShop> _unitShop;
  int _coins = -1;
  int _soft = -1;
  mutable bool _warnedNoShop = false;
  mutable bool _warnedNegativeCoins = false;
  mutable bool _warnedNegativeSoft = false;
};

}  // namespace fortfire
