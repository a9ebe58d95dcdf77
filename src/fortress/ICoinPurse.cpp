#include "fortress/ICoinPurse.h"

#include <algorithm>

#include "platform/services/PlatformServices.h"
#include "platform/storage/SettingsStore.h"

namespace fortfire {

// A damaged store may hold a negative balance: it is read as none.
int SettingsCoinPurse::Coins() const { return std::max(0, platform::Settings().GetInt(COINS_KEY, 0)); }

bool SettingsCoinPurse::TrySpend(int amount) {
  if (amount < 0 || Coins() < amount) return false;
  SetCoins(Coins() - amount);
  return true;
}

void SettingsCoinPurse::SetCoins(int value) {
  platform::Settings().SetInt(COINS_KEY, std::max(0, value));
  _changed.Raise();
}

}  // namespace fortfire
