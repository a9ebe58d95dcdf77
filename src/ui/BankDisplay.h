#pragma once
#include <string>

#include "economy/CurrencyType.h"
#include "ui/UIPanel.h"

namespace platform { class Text; }

namespace fortfire {

class Bank;

// A read-out of one balance: the plain number up to 1000, above it thousands with at most one
// decimal ("1.5k").
class BankDisplay : public UIPanel {
 public:
  static void Describe(platform::Reflect<BankDisplay>& r);

  void Awake() override;
  void Start() override;

  // Worked out on the integer, so a balance at a half (1050) never flips with float error.
  static std::string AmountText(int balance);
  const std::string& ShownText() const { return _shownText; }

 private:
  void Refresh();

  CurrencyType _currency = CurrencyType::Coins;
  platform::Ref<platform::Text> _amountText;
  platform::Ref<Bank> _bank;
  std::string _shownText;
};

}  // namespace fortfire
