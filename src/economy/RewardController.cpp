/*
 * Works out what a battle pays and sees that it is paid once. OnGameEnded shows the result and
 * offers a roulette, moving _stage from Playing to Offered; an ad takes it to AdShowing, and the
 * player's answer ends in Done. The handlers check the stage first, so late or repeated presses
 * and callbacks fall through. Credit and OnResultMovingOn save the payment, skip count and won
 * level in one settings batch; Credit then calls MoveOn to change the level, while in the other
 * case the result screen does so itself.
 */
#include "economy/RewardController.h"

#include "economy/SkinsUnlocker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "economy/Bank.h"
#include "economy/SafeAmount.h"
#include "economy/User.h"
#include "effects/Extensions.h"
#include "game/BonusLevelSuggester.h"
#include "contracts/IGameState.h"
#include "contracts/ICurrentLevel.h"
#include "platform/data/Reflect.h"
#include "platform/log/Log.h"
#include "platform/services/PlatformServices.h"
#include "platform/storage/SettingsStore.h"
#include "ui/ResultPanelUI.h"
#include "ui/ResultUI.h"
#include "ui/RewardRouletteUI.h"

namespace fortfire {

PLATFORM_COMPONENT(RewardController);

void RewardController::Describe(platform::Reflect<RewardController>& r) {
  r.Field("_rewardRoulets", &RewardController::_rewardRoulets);
  r.Field("_rewardRouletteShowingDelay", &RewardController::_rewardRouletteShowingDelay);
  r.Field("_resultShowingDelay", &RewardController::_resultShowingDelay);
  r.Field("_bonusLevelCoinsMultiplyer", &RewardController::_bonusLevelCoinsMultiplyer);
  r.Field("_originSoftWinReward", &RewardController::_originSoftWinReward);
  r.Field("_softIncreaseMultiplier", &RewardController::_softIncreaseMultiplier);
  r.Field("_softLoseDevider", &RewardController::_softLoseDevider);
  r.Field("_softBonusLevelMultyplier", &RewardController::_softBonusLevelMultyplier);
  r.Check([](const RewardController& c, platform::Checker& checker) {
    for (size_t i = 0; i < c._rewardRoulets.size(); ++i)
      if (auto gap = c._rewardRoulets[i].UncoveredPosition()) {
        char at[32];
        std::snprintf(at, sizeof at, "%.3g", *gap);
        checker.Fail("_rewardRoulets/" + std::to_string(i) + "/_sections",
                     std::string("no section covers the slider at ") + at +
                         "; the sections must cover 0 to 1 together");
      }
  });
  r.Inject(&RewardController::_rewardRouletteUI, "_rewardRouletteUI");
  r.Inject(&RewardController::_user, "_user");
  r.Inject(&RewardController::_gameStateController, "_gameStateController");
  r.Inject(&RewardController::_resultUI, "_resultUI");
  r.Inject(&RewardController::_bank, "_bank");
  r.Inject(&RewardController::_levelsManager, "_levelsManager");
  r.Inject(&RewardController::_bonusLevelSuggester, "_bonusLevelSuggester");
  r.Inject(&RewardController::_skinsUnlocker, "_skinsUnlocker");
  r.Property("WinCoinsReward", &RewardController::WinCoinsReward);
  r.Property("LoseCoinsReward", &RewardController::LoseCoinsReward);
  r.Property("RewardCoins", &RewardController::RewardCoins);
  r.Property("RewardSoft", &RewardController::RewardSoft);
  r.Property("Stage", &RewardController::StageNumber);
}

void RewardController::Awake() {
  _rewardRouletteUI->OnContinueButtonEvent.Subscribe(this, &RewardController::Continue);
  _rewardRouletteUI->OnGetRewardButtonEvent.Subscribe(this, &RewardController::GetReward);
  if (_resultUI) _resultUI->OnMovingOnEvent.Subscribe(this, &RewardController::OnResultMovingOn);
}

void RewardController::Start() {
  platform::Log::Debug("RewardController.WinCoinsReward: {0}", WinCoinsReward());
  platform::Log::Debug("RewardController.LoseCoinsReward: {0}", LoseCoinsReward());
  _gameStateController->OnGameEndedEvent.Subscribe(this, &RewardController::OnGameEnded);
}

// --- amounts --------------------------------------------------------------------------------

int RewardController::WinCoinsReward() const {
  const float l = static_cast<float>(_levelsManager->PlayingLevel());
  return SafeAmount::FromFloat(Extensions::RoundTo(l * l * A + B * l + C, 50));
}

int RewardController::LoseCoinsReward() const {
  return SafeAmount::FromFloat(
      Extensions::RoundTo(static_cast<float>(WinCoinsReward() / LOSE_COINS_COEFFICIENT), 50));
}

int RewardController::WinBonusCoinsReward() const {
  return SafeAmount::Multiply(WinCoinsReward(), _bonusLevelCoinsMultiplyer);
}

int RewardController::WinSoftReward() const {
  const int n = _levelsManager->CompletedBossLevels();
  // The exponent is one more than the completed boss levels, so the multiplier already counts once
  // at zero. With an origin of 100, a multiplier of 1.2 and one boss level completed, this gives
  // 1.44 * 100 = 144 before rounding.
  const double grown = std::pow(static_cast<double>(_softIncreaseMultiplier), n + 1) * _originSoftWinReward;
  return SafeAmount::FromFloat(Extensions::RoundToCeil(static_cast<float>(grown), 5));
}

int RewardController::WinBonusSoftReward() const {
  return SafeAmount::Multiply(WinSoftReward(), _softBonusLevelMultyplier);
}

int RewardController::RewardCoins() const {
  // The bonus multiplier below applies to a lost bonus level as well as a won one.
  const int coins = _gameStateController->IsWined() ? WinCoinsReward() : LoseCoinsReward();
  return IsBonusLevel() ? SafeAmount::Multiply(coins, _bonusLevelCoinsMultiplyer) : coins;
}

int RewardController::RewardSoft() const {
  int soft = WinSoftReward();
  // Integer division drops the remainder before the bonus multiplier: 100 with a divider of 3
  // gives 33, and a bonus of 3 then makes 99. A divider of 0 pays no soft currency on a loss
  // instead of dividing by zero.
  if (!_gameStateController->IsWined()) soft = _softLoseDevider == 0 ? 0 : soft / _softLoseDevider;
  return IsBonusLevel() ? SafeAmount::Multiply(soft, _softBonusLevelMultyplier) : soft;
}

bool RewardController::IsDefaultLevel() const {
  return CurrentLevelType(_levelsManager.Get()) == LevelType::Default;
}

bool RewardController::IsBonusLevel() const {
  return CurrentLevelType(_levelsManager.Get()) == LevelType::BonusBossFight;
}

// --- the end of a battle --------------------------------------------------------------------

void RewardController::OnGameEnded() {
  // Only the first end of the battle counts; a repeated event must not offer or schedule a second
  // reward.
  if (_stage != Stage::Playing) return;
  if (_gameStateController->IsWined()) {
    _resultUI->ShowWinPanel(_resultShowingDelay);
  } else {
    _resultUI->ShowLosePanel(_resultShowingDelay);
  }
  if (ResultPanelUI* panel = _resultUI->ActivePanel()) {
    panel->SetRewardCoins(RewardCoins());
    if (auto* coins = panel->Coins()) coins->TryShow(true);
    // Same test as in Pay, so the panel shows soft currency just when it is paid.
    if (!IsDefaultLevel()) {
      panel->SetRewardSoft(RewardSoft());
      if (auto* soft = panel->Soft()) soft->TryShow(true);
    }
  }

  const RewardRoulette* roulette = ChooseRoulette(_user->RewardSkips());
  if (!roulette || roulette->Sections().empty()) {
    platform::Log::Warning(roulette ? "RewardRouletteController: Roulette has no sections"
                                    : "RewardRouletteController: Roulette is not found");
    // Nothing to answer on screen: pay the plain reward and move on once the result was seen.
    _stage = Stage::Done;
    // The skip count is written back unchanged, since no roulette was offered to decline. The
    // stage is already Done, so a press on the result panel cannot pay as well.
    Invoke([this] { Credit(false, _user->RewardSkips()); }, _resultShowingDelay + NO_ROULETTE_HOLD);
    return;
  }
  _rewardRouletteUI->SetRoulette(*roulette);  // draws only a roulette it does not hold yet
  // Offered already during the delay: moving on before the roulette appears counts as declining
  // it, and ShowRoulette then finds the stage changed and shows nothing.
  _stage = Stage::Offered;
  Invoke([this] { ShowRoulette(); }, _rewardRouletteShowingDelay);
}

void RewardController::ShowRoulette() {
  if (_stage != Stage::Offered) return;
  _rewardRouletteUI->Show(true);
  _rewardRouletteUI->SetIsSliderMoving(true);
}

// Picks by skip count, each threshold holding until the next one. With thresholds 0, 3 and 6, a
// count of 4 gets the second roulette and 9 gets the last. Between equal thresholds the later in
// the list wins, as the earlier one's range is empty. The result points into _rewardRoulets, so it
// is good only while that list stays unchanged.
const RewardRoulette* RewardController::ChooseRoulette(int skips) const {
  if (_rewardRoulets.empty()) return nullptr;
  std::vector<const RewardRoulette*> sorted;
  for (const auto& roulette : _rewardRoulets) sorted.push_back(&roulette);
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const RewardRoulette* a, const RewardRoulette* b) { return a->Skips() < b->Skips(); });
  for (size_t i = 0; i < sorted.size(); ++i) {
    if (i + 1 == sorted.size()) return sorted[i];
    if (skips >= sorted[i]->Skips() && skips < sorted[i + 1]->Skips()) return sorted[i];
  }
  return sorted.back();
}

void RewardController::Update() {
  if (!_rewardRouletteUI || !_rewardRouletteUI->IsSliderMoving()) return;
  std::optional<RewardSection> section = _rewardRouletteUI->RewardSection();
  // The lower bound is compared too, so two sections with equal rewards still count as different.
  // The label is recalculated only on a change, not every frame.
  const bool same = section.has_value() == _rewardSection.has_value() &&
                    (!section || (section->RewardValue() == _rewardSection->RewardValue() &&
                                  section->Range().MinValue() == _rewardSection->Range().MinValue()));
  if (same) return;
  _rewardSection = section;
  const int multiplier = section ? section->RewardValue() : 1;
  _rewardRouletteUI->SetRouletteCoinsReward(SafeAmount::Multiply(RewardCoins(), multiplier));
}

void RewardController::GetReward() {
  if (_stage != Stage::Offered) return;
  // The ad can outlast this component, so the callback holds a Ref and tests it rather than
  // capturing this.
  platform::Ref<RewardController> self(this);
  const int result = platform::Ads().ShowRewarded(
      &gameObject(),
      [self](bool complete) {
        if (auto* controller = self.Get()) controller->OnAdFinished(complete);
      },
      ADS_PLACEMENT);
  if (result != platform::AdResult::SHOWN) return;  // the roulette keeps running; try again or continue
  // OnAdFinished acts only in this stage, so the callback has to arrive after ShowRewarded has
  // returned.
  _stage = Stage::AdShowing;
  // The slider stops where it is now; the ad multiplies by the section under it.
  if (auto section = _rewardRouletteUI->RewardSection()) _rewardSection = section;
  _rewardRouletteUI->TryHide(true);
  _rewardRouletteUI->SetIsSliderMoving(false);
}

void RewardController::OnAdFinished(bool complete) {
  if (_stage != Stage::AdShowing) return;
  _stage = Stage::Done;
  // The skip count returns to 0 even when the ad was broken off, but only a complete ad multiplies
  // the payment.
  Credit(complete, 0);
}

void RewardController::Continue() {
  if (_stage != Stage::Offered) return;
  _stage = Stage::Done;
  _rewardRouletteUI->TryHide(true);
  _rewardRouletteUI->SetIsSliderMoving(false);
  // Declining raises the count that chooses the roulette after a later battle.
  Credit(false, SafeAmount::Add(_user->RewardSkips(), 1));
}

// One battle's outcome is one transaction: the coins, the reward skips and the level counters
// are kept together or not at all, so a kill never pays a level that is then played again, and
// a bonus offer left unanswered (a quit, a kill) finds the won level already counted.
void RewardController::Credit(bool watched, int rewardSkips) {
  platform::Settings().Batch([&] {
    _user->SetRewardSkips(rewardSkips);
    // Pay comes before CompleteLevel because the amounts are computed from the levels manager,
    // whose level counters the win changes.
    Pay(watched);
    if (_gameStateController->IsWined()) _levelsManager->CompleteLevel();
  });
  MoveOn();
}

// Next or Restart on the result panel declines the roulette: the plain payment and a won
// level's counters together, then the result screen itself changes the level.
void RewardController::OnResultMovingOn() {
  if (_stage == Stage::Playing || _stage == Stage::Done) return;
  // Leaving while an ad is showing pays the plain amount without counting a skip; the ad's
  // callback then finds Done and adds nothing.
  const bool declined = _stage == Stage::Offered;
  _stage = Stage::Done;
  _rewardRouletteUI->TryHide(true);
  _rewardRouletteUI->SetIsSliderMoving(false);
  platform::Settings().Batch([&] {
    if (declined) _user->SetRewardSkips(SafeAmount::Add(_user->RewardSkips(), 1));
    Pay(false);
    if (_gameStateController->IsWined()) _levelsManager->CompleteLevel();
  });
}

void RewardController::Pay(bool watched) {
  if (_paid) return;
  _paid = true;
  int coins = RewardCoins();
  int soft = RewardSoft();
  if (watched) {
    // An ad watched before the slider ever stood over a section pays the plain amount.
    const int multiplier = _rewardSection ? _rewardSection->RewardValue() : 1;
    // For 150 coins and a section worth 3 the player gets 450; soft currency grows by the same
    // factor.
    coins = SafeAmount::Multiply(coins, multiplier);
    soft = SafeAmount::Multiply(soft, multiplier);
  }
  _bank->Add(CurrencyType::Coins, coins);
  if (!IsDefaultLevel()) _bank->Add(CurrencyType::Soft, soft);
  // A win's step of the skin bar is part of what the battle pays.
  if (auto* unlocker = _skinsUnlocker.Get()) unlocker->CommitWin();
}

void RewardController::MoveOn() {
  if (!_gameStateController->IsWined()) {
    _levelsManager->RestartLevel(true);
    return;
  }
  // Credit has already counted the win, so this decides only where to go next. The bonus offer
  // needs both a level that has one and a suggester; otherwise the next level loads.
  const ILevel* level = _levelsManager->CurrentLevel();
  if (!level || !level->HasBonusLevel() || !_bonusLevelSuggester) {
    _levelsManager->LoadNextLevel(true);
    return;
  }
  _resultUI->HideActivePanel();
  _bonusLevelSuggester->SuggestBonusLevel();
}

}  // namespace fortfire
