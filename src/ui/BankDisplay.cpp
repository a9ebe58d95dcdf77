/*
 * Keeps a text in step with one bank balance. Awake subscribes to the change event for the chosen
 * currency, Start draws the first value, and each later change runs Refresh again. The bank must
 * be injected before Awake, as it is used unchecked.
 */
#include "ui/BankDisplay.h"

#include "economy/Bank.h"
#include "platform/data/Reflect.h"
#include "platform/ui/Text.h"

namespace fortfire {

PLATFORM_COMPONENT(BankDisplay);

void BankDisplay::Describe(platform::Reflect<BankDisplay>& r) {
  r.Base<UIPanel>();
  r.Field("_currency", &BankDisplay::_currency);
  r.Field("_amountText", &BankDisplay::_amountText);
  r.Inject(&BankDisplay::_bank, "_bank");
  r.Property("ShownText", &BankDisplay::ShownText);
}

void BankDisplay::Awake() {
  if (_currency == CurrencyType::Coins) {
    _bank->OnCoinsChangedEvent.Subscribe(this, &BankDisplay::Refresh);
  } else {
    _bank->OnSoftChangedEvent.Subscribe(this, &BankDisplay::Refresh);
  }
}

void BankDisplay::Start() { Refresh(); }

void BankDisplay::Refresh() {
  _shownText = AmountText(_bank->Balance(_currency));
  if (auto* text = _amountText.Get()) text->SetText(_shownText);
}

std::string BankDisplay::AmountText(int balance) {
  if (balance <= 1000) return std::to_string(balance);
  // Tenths of a thousand, a half rounded up, as the "0.#" pattern does.
  const long long tenths = (static_cast<long long>(balance) + 50) / 100;
  // For 1050 tenths is 11, giving "1.1k"; for 1960 it is 20, and the zero decimal is dropped to
  // give "2k".
  std::string text = std::to_string(tenths / 10);
  if (tenths % 10 != 0) text += "." + std::to_string(tenths % 10);
  return text + "k";
}

}  // namespace fortfire
