/*
 * Runs the offer of a bonus level from showing the card to loading what comes next.
 * SuggestBonusLevel opens the offer once; the card's buttons then call GetBonusLevel or
 * CancelBonusLevel. A free level is granted at once, a paid one only when OnAdFinished hears that
 * the ad was watched to its end. Every accepted answer ends in MoveOn.
 */
#include "game/BonusLevelSuggester.h"

#include "game/LevelsManager.h"
#include "platform/data/Reflect.h"
#include "platform/services/PlatformServices.h"
#include "ui/BonusLevelSuggestUI.h"

namespace fortfire {

PLATFORM_COMPONENT(BonusLevelSuggester);

void BonusLevelSuggester::Describe(platform::Reflect<BonusLevelSuggester>& r) {
  r.Field("_showingDelay", &BonusLevelSuggester::_showingDelay);
  r.Inject(&BonusLevelSuggester::_levelsManager, "_levelsManager");
  r.Inject(&BonusLevelSuggester::_ui, "_ui");
  r.Property("IsFree", &BonusLevelSuggester::IsFree);
  r.Property("IsAnswered", &BonusLevelSuggester::IsAnswered);
  r.Handler("GetBonusLevel", &BonusLevelSuggester::GetBonusLevel);
  r.Handler("CancelBonusLevel", &BonusLevelSuggester::CancelBonusLevel);
}

bool BonusLevelSuggester::IsFree() const { return _levelsManager->CurrentBonusLevelNumber() == 1; }

void BonusLevelSuggester::SuggestBonusLevel() {
  if (_offered) return;
  _offered = true;
  ShowUI();
}

void BonusLevelSuggester::ShowUI() {
  _ui->SetIsFree(IsFree());
  _ui->SetCanClose(_levelsManager->CurrentBonusLevelNumber() != 1);
  Invoke([this] { _ui->Show(true); }, _showingDelay);
}

void BonusLevelSuggester::GetBonusLevel() {
  if (!_offered || _answered || _waitingForAd) return;
  if (IsFree()) {
    _ui->TryHide(true);
    MoveOn(true);
    return;
  }
  // The ad may finish after this object is gone, so the callback holds a Ref and does nothing when
  // it comes back null.
  platform::Ref<BonusLevelSuggester> self(this);
  const int result = platform::Ads().ShowRewarded(
      &gameObject(),
      [self](bool complete) {
        if (auto* suggester = self.Get()) suggester->OnAdFinished(complete);
      },
      AD_PLACEMENT);
  // If no ad was shown the offer stays unanswered, and both buttons keep working.
  _waitingForAd = result == platform::AdResult::SHOWN;
}

void BonusLevelSuggester::OnAdFinished(bool complete) {
  if (!_waitingForAd) return;
  _waitingForAd = false;
  // Closed early: the offer stays up, so the player can watch again or decline.
  if (!complete) return;
  _ui->TryHide(true);
  MoveOn(true);
}

void BonusLevelSuggester::CancelBonusLevel() {
  if (!_offered || _answered || _waitingForAd) return;
  _ui->TryHide(true);
  MoveOn(false);
}

void BonusLevelSuggester::MoveOn(bool bonus) {
  _answered = true;
  // Kept in the settings because moving on reloads the scene; LoadCurrentLevel reads it there,
  // picks from the bonus list and clears it.
  if (bonus) _levelsManager->SetNextBonus(true);
  _levelsManager->LoadNextLevel(true);
}

}  // namespace fortfire
