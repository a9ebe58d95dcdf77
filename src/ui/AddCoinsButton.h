#pragma once
#include "economy/CurrencyType.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform { template <class T> class Reflect; }

namespace fortfire {

class Bank;

// Grants an amount of one currency for a rewarded ad watched to the end.
class AddCoinsButton : public platform::Behaviour {
 public:
  static void Describe(platform::Reflect<AddCoinsButton>& r);
  static constexpr const char* AD_PLACEMENT = "coins_adding";

  void OnClick();

 private:
  int _addAmount = 0;
  CurrencyType _currency = CurrencyType::Coins;
  platform::Ref<Bank> _bank;
  // One ad at a time: a second press while the ad runs asks for nothing.
  bool _waitingForAd = false;
};

}  // namespace fortfire
