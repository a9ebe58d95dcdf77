/*
 * Adapts the bank and the user profile to the narrow interfaces the fortress code works with. The
 * purse tolerates a missing bank, while the profile forwards straight to a User that has to
 * outlive it.
 */
#include "app/EconomySeams.h"

#include "economy/Bank.h"
#include "economy/SkinData.h"
#include "economy/SkinsBase.h"
#include "economy/User.h"

namespace fortfire {

BankCoinPurse::BankCoinPurse(Bank& bank) : _bank(&bank) {}

int BankCoinPurse::Coins() const { return _bank ? _bank->Coins() : 0; }

// Checks everything before changing the balance, so a refusal leaves the coins alone. With 50
// coins, 30 sets the balance to 20, and 60 or -1 returns false.
bool BankCoinPurse::TrySpend(int amount) {
  auto* bank = _bank.Get();
  if (!bank || amount < 0 || bank->Coins() < amount) return false;
  bank->SetCoins(bank->Coins() - amount);
  return true;
}

// A caller needs a real event to hold even without a bank, hence the member stand-by.
platform::Event<>& BankCoinPurse::CoinsChangedEvent() { return _bank ? _bank->OnCoinsChangedEvent : _none; }

bool UserFortressProfile::IsBaseExpanded() const { return _user.IsBaseExpanded(); }
void UserFortressProfile::SetIsBaseExpanded(bool value) { _user.SetIsBaseExpanded(value); }
platform::Event<>& UserFortressProfile::BaseExpandedChangedEvent() { return _user.OnBaseExpandedChangedEvent; }
platform::Event<>& UserFortressProfile::SkinChangedEvent() { return _user.OnSkinChangedEvent; }
std::string UserFortressProfile::CurrentSkin() const { return _user.CurrentSkin(); }

platform::Material* UserFortressProfile::SkinMaterial(const std::string& skinID) const {
  SkinData* skin = SkinsBase::GetSkinByID(skinID);
  return skin ? skin->Material() : nullptr;
}

}  // namespace fortfire
