#pragma once
#include "fortress/ICoinPurse.h"
#include "fortress/IFortressProfile.h"
#include "platform/core/Ref.h"

namespace fortfire {

class Bank;
class User;

// The bank's coins as the unit shop spends them.
class BankCoinPurse : public ICoinPurse {
 public:
  explicit BankCoinPurse(Bank& bank);
  int Coins() const override;
  bool TrySpend(int amount) override;
  platform::Event<>& CoinsChangedEvent() override;

 private:
  platform::Ref<Bank> _bank;
  platform::Event<> _none;
};

// The player's profile as the player's fortress reads it, with the skin catalogue's materials.
class UserFortressProfile : public IFortressProfile {
 public:
  explicit UserFortressProfile(User& user) : _user(user) {}
  bool IsBaseExpanded() const override;
  void SetIsBaseExpanded(bool value) override;
  platform::Event<>& BaseExpandedChangedEvent() override;
  platform::Event<>& SkinChangedEvent() override;
  std::string CurrentSkin() const override;
  platform::Material* SkinMaterial(const std::string& skinID) const override;

 private:
  User& _user;
};

}  // namespace fortfire
