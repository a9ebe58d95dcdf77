#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform { template <class T> class Reflect; }

namespace fortfire {

class BankDisplay;

// The coin and soft read-outs of the menu, shown and hidden together.
class MenuBankDisplay : public platform::Behaviour {
 public:
  static void Describe(platform::Reflect<MenuBankDisplay>& r);

  BankDisplay* CoinsDisplay() const { return _coinsDisplay.Get(); }
  BankDisplay* SoftDisplay() const { return _softDisplay.Get(); }
  void TryShow();
  void TryHide();

 private:
  platform::Ref<BankDisplay> _coinsDisplay;
  platform::Ref<BankDisplay> _softDisplay;
};

}  // namespace fortfire
