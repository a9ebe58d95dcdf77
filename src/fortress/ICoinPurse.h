#pragma once
#include "platform/events/Event.h"

namespace fortfire {

// The player's coins as the unit shop sees them. The bank implements it; SettingsCoinPurse is
// the plain stand-in kept in the settings store.
class ICoinPurse {
 public:
  virtual ~ICoinPurse() = default;
  virtual int Coins() const = 0;
  // Takes `amount` when there is that much; false (nothing taken) otherwise.
  [[nodiscard]] virtual bool TrySpend(int amount) = 0;
  virtual platform::Event<>& CoinsChangedEvent() = 0;
};

// Coins under the settings key "Coins"; a player without the key has none.
class SettingsCoinPurse : public ICoinPurse {
 public:
  static constexpr const char* COINS_KEY = "Coins";

  int Coins() const override;
  bool TrySpend(int amount) override;
  void SetCoins(int value);
  platform::Event<>& CoinsChangedEvent() override { return _changed; }

 private:
  platform::Event<> _changed;
};

}  // namespace fortfire
