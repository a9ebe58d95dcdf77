/*
 * Fills the bonus offer with its two rewards and passes the player's choice on to the suggester.
 * Every Show reads the amounts from the reward controller again, so the texts follow its current
 * values. The get and close handlers only forward to the suggester and leave this panel as it is.
 * Whoever presents the offer sets its look through SetCanClose and SetIsFree.
 */
#include "ui/BonusLevelSuggestUI.h"

#include "economy/RewardController.h"
#include "game/BonusLevelSuggester.h"
#include "platform/data/Reflect.h"
#include "platform/log/Log.h"
#include "platform/ui/Text.h"

namespace fortfire {

PLATFORM_COMPONENT(BonusLevelSuggestUI);

void BonusLevelSuggestUI::Describe(platform::Reflect<BonusLevelSuggestUI>& r) {
  r.Base<UIPanel>();
  r.Field("_winSoftText", &BonusLevelSuggestUI::_winSoftText);
  r.Field("_winCoinsText", &BonusLevelSuggestUI::_winCoinsText);
  r.Field("_closeButton", &BonusLevelSuggestUI::_closeButton);
  r.Field("_freeButton", &BonusLevelSuggestUI::_freeButton);
  r.Field("_adButton", &BonusLevelSuggestUI::_adButton);
  r.Inject(&BonusLevelSuggestUI::_suggester, "_suggester");
  r.Inject(&BonusLevelSuggestUI::_rewardController, "_rewardController");
  r.Handler("OnGetButon", &BonusLevelSuggestUI::OnGetButon);
  r.Handler("OnCloseButton", &BonusLevelSuggestUI::OnCloseButton);
  r.Property("CanClose", &BonusLevelSuggestUI::CanClose);
}

// A panel without a close button reports false, the same as one whose button is switched off.
bool BonusLevelSuggestUI::CanClose() const {
  auto* close = _closeButton.Get();
  return close && close->activeSelf();
}

void BonusLevelSuggestUI::SetCanClose(bool value) {
  if (auto* close = _closeButton.Get()) close->SetActive(value);
}

// The two buttons are alternatives: true leaves only the free one active, false only the ad one. A
// reference that is not set is skipped.
void BonusLevelSuggestUI::SetIsFree(bool value) {
  if (auto* free = _freeButton.Get()) free->SetActive(value);
  if (auto* ad = _adButton.Get()) ad->SetActive(!value);
}

void BonusLevelSuggestUI::Show(bool animation) {
  UIPanel::Show(animation);
  if (auto* text = _winSoftText.Get())
    text->SetText(platform::Log::Format("Get {0}", _rewardController->WinBonusSoftReward()));
  if (auto* text = _winCoinsText.Get())
    text->SetText(platform::Log::Format("Get {0}", _rewardController->WinBonusCoinsReward()));
}

void BonusLevelSuggestUI::OnGetButon() { _suggester->GetBonusLevel(); }

void BonusLevelSuggestUI::OnCloseButton() { _suggester->CancelBonusLevel(); }

}  // namespace fortfire
