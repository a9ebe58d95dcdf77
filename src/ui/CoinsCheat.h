#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform { template <class T> class Reflect; }

namespace fortfire {

class Bank;

// A debug button that adds coins at once.
class CoinsCheat : public platform::Behaviour {
 public:
  static void Describe(platform::Reflect<CoinsCheat>& r);
  void AdCoins();

 private:
  int _addAmount = 0;
  platform::Ref<Bank> _bank;
};

}  // namespace fortfire
