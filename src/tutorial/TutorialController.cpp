#include "tutorial/TutorialController.h"

#include "battle/BattleFlowController.h"
#include "battle/FortressesHolder.h"
#include "battle/ProjectilesSwitch.h"
#include "contracts/ICurrentLevel.h"
#include "contracts/IGameState.h"
#include "fortress/Fortress.h"
#include "fortress/FortressableUnit.h"
#include "fortress/UnitPlace.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/data/Reflect.h"
#include "platform/log/Log.h"
#include "platform/routine/Time.h"
#include "platform/services/AdService.h"
#include "platform/services/PlatformServices.h"
#include "platform/storage/SettingsStore.h"
#include "tutorial/ClickTutorial.h"
#include "tutorial/DragTutorial.h"
#include "tutorial/ITutorialPointer.h"
#include "tutorial/ITutorialShop.h"

namespace fortfire {

PLATFORM_COMPONENT(TutorialController);

void TutorialController::Describe(platform::Reflect<TutorialController>& r) {
  r.Field("_buyTutorialButton", &TutorialController::_buyTutorialButton);
  r.Field("_nukeTutorialButton", &TutorialController::_nukeTutorialButton);
  r.Inject(&TutorialController::_levelsManager, "_levelsManager");
  r.Inject(&TutorialController::_unitShop, "_unitShop");
  r.Inject(&TutorialController::_projectileSwitch, "_projectileSwitch");
  r.Inject(&TutorialController::_fortressesHolder, "_fortressesHolder");
  r.Inject(&TutorialController::_gameStateController, "_gameStateController");
  r.Inject(&TutorialController::_battleFlowController, "_battleFlowController");
  r.Inject(&TutorialController::_pointer, "Pointer");
  r.Property("BuyComplete", &TutorialController::BuyComplete);
  r.Property("MergeComplete", &TutorialController::MergeComplete);
  r.Property("NukeComplete", &TutorialController::NukeComplete);
  r.Property("IsPlaying", &TutorialController::IsPlaying);
  r.Property("PlayingLesson", &TutorialController::PlayingLesson);
}

namespace {

bool ReadFlag(const char* key) {
  return platform::Settings().GetInt(key, TutorialController::FALSE_VALUE) == TutorialController::TRUE_VALUE;
}

void WriteFlag(const char* key, bool value) {
  platform::Settings().SetInt(key, value ? TutorialController::TRUE_VALUE : TutorialController::FALSE_VALUE);
}

}  // namespace

bool TutorialController::BuyComplete() const { return ReadFlag(BUY_COMPLETE_KEY); }
void TutorialController::SetBuyComplete(bool value) { WriteFlag(BUY_COMPLETE_KEY, value); }
bool TutorialController::MergeComplete() const { return ReadFlag(MERGE_COMPLETE_KEY); }
void TutorialController::SetMergeComplete(bool value) { WriteFlag(MERGE_COMPLETE_KEY, value); }
bool TutorialController::NukeComplete() const { return ReadFlag(NUKE_COMPLETE_KEY); }
void TutorialController::SetNukeComplete(bool value) { WriteFlag(NUKE_COMPLETE_KEY, value); }

Fortress* TutorialController::PlayerFortress() const {
  return _fortressesHolder ? _fortressesHolder->PlayerFortress() : nullptr;
}

int TutorialController::PlayerUnitsCount() const {
  auto* fortress = PlayerFortress();
  return fortress ? static_cast<int>(fortress->Units().size()) : 0;
}

Tutorial* TutorialController::PlayingStep() const {
  return _currentStep && _currentStep->Playing() ? _currentStep : nullptr;
}

std::string TutorialController::PlayingLesson() const {
  Tutorial* step = PlayingStep();
  if (!step) return "";
  if (step == _nuclearTutorial.get()) return "Nuke";
  if (step == _mergeStep) return "Merge";
  return "Buy";
}

std::optional<std::pair<platform::Vector3, platform::Vector3>> TutorialController::MergeDragPoints() const {
  auto* fortress = PlayerFortress();
  if (!fortress) return std::nullopt;
  std::vector<UnitPlace*> places;
  for (auto& ref : fortress->UnitsPlaces())
    if (auto* place = ref.Get()) places.push_back(place);
  for (size_t second = 1; second < places.size(); ++second)
    for (size_t first = 0; first < second; ++first) {
      FortressableUnit* dragged = places[second]->FortressableUnit();
      FortressableUnit* target = places[first]->FortressableUnit();
      if (dragged && target && fortress->CanMergeUnits(dragged, target)) {
        // The finger presses on the units' bodies, where a press picks a unit up, not at their feet.
        const platform::Vector3 lift(0.0f, UNIT_PRESS_HEIGHT, 0.0f);
        return std::make_pair(places[second]->transform().position() + lift,
                              places[first]->transform().position() + lift);
      }
    }
  return std::nullopt;
}

std::unique_ptr<Tutorial> TutorialController::MakeBuyStep(std::function<void()> callback) {
  auto step =
      std::make_unique<ClickTutorial>(*this, _unitShop->UnitBoughtEvent(), _buyTutorialButton, std::move(callback));
  ClickTutorial* click = step.get();
  ITutorialShop* shop = _unitShop;
  step->SetPossibleCheck([click, shop] { return shop->CanBuyNow() && click->ButtonReacts(); });
  return step;
}

void TutorialController::Start() {
  auto* levels = _levelsManager.Get();
  Fortress* fortress = PlayerFortress();
  if (!levels || !fortress) return;
  if (auto* state = _gameStateController.Get())
    state->OnGameEndedEvent.Subscribe(*this, [this] { OnGameEnded(); });
  const int level = levels->PlayingLevel();

  if (level == 1 && !BuyComplete() && _unitShop) {
    fortress->SetCanMerge(false);
    _tutorialsSequence.push_back(MakeBuyStep([this] { SetBuyComplete(true); }));
    _buyStep = _tutorialsSequence.back().get();
  }

  if (level == 2 && !MergeComplete()) {
    if (fortress->UnitsPlaces().size() < 2) {
      platform::Log::Warning("[Tutorial] the player's fortress of level 2 has fewer than two places: no merge lesson");
    } else {
      // With nothing to merge yet, the player buys a unit first (one is enough next to the
      // unit of level 1; any bought unit is of the cheapest kind).
      if ((PlayerUnitsCount() <= 1 || !MergeDragPoints()) && _unitShop) {
        fortress->SetCanMerge(false);
        _mergeBlockedForBuy = true;
        platform::Ref<Fortress> player(fortress);
        _tutorialsSequence.push_back(MakeBuyStep([this, player] {
          if (auto* f = player.Get()) f->SetCanMerge(true);
          _mergeBlockedForBuy = false;
        }));
        _buyStep = _tutorialsSequence.back().get();
      }
      auto& places = fortress->UnitsPlaces();
      const platform::Vector3 begin = places[1]->transform().position();
      const platform::Vector3 end = places[0]->transform().position();
      auto drag = std::make_unique<DragTutorial>(*this, fortress->OnUnitsMergedEvent, begin, end,
                                                 [this] { SetMergeComplete(true); });
      _mergeStep = drag.get();
      drag->SetPossibleCheck([this] { return MergeDragPoints().has_value(); });
      _tutorialsSequence.push_back(std::move(drag));
    }
  }

  if (!_tutorialsSequence.empty()) PlayTutorialsSequence(nullptr);

  if (level == 3 && !NukeComplete())
    if (auto* projectileSwitch = _projectileSwitch.Get())
      _availableToken = projectileSwitch->OnAvailableEvent.Subscribe(*this, [this] { StartNuclearTutorial(); });
}

void TutorialController::PlayTutorialsSequence(std::function<void()> callback) {
  HoldPlayerAttack();
  StartAsync(TutorialsSequenceRoutine(std::move(callback)));
}

platform::Routine TutorialController::TutorialsSequenceRoutine(std::function<void()> callback) {
  // The menu's buttons are shown on the scene's first frame: point at them once they are there.
  co_await platform::NextFrame();
  for (size_t i = 0; i < _tutorialsSequence.size(); ++i) {
    Tutorial* step = _tutorialsSequence[i].get();
    if (step == _mergeStep) {
      // The mime goes between two units that do merge, wherever they stand by now.
      auto points = MergeDragPoints();
      if (!points) {
        platform::Log::Message("[Tutorial] no two units merge: the merge lesson waits for another time");
        continue;
      }
      _mergeStep->SetPoints(points->first, points->second);
    }
    _currentStep = step;
    _impossibleSince = -1.0f;
    step->Start();
    co_await platform::WaitUntil([this] { return !_currentStep || _currentStep->Ended(); });
    _currentStep = nullptr;
    co_await platform::WaitForSeconds(STEP_PAUSE);
  }
  // A buy step given up on level 2 must not leave merging blocked for the level.
  if (_mergeBlockedForBuy)
    if (auto* fortress = PlayerFortress()) fortress->SetCanMerge(true);
  _mergeBlockedForBuy = false;
  OnTutorialEnd();
  if (callback) callback();
}

void TutorialController::StartNuclearTutorial() {
  if (auto* projectileSwitch = _projectileSwitch.Get())
    projectileSwitch->OnAvailableEvent.Unsubscribe(_availableToken);
  if (_nuclearTutorial || !_projectileSwitch) return;
  if (auto* state = _gameStateController.Get(); state && state->IsEnded()) return;
  HoldPlayerAttack();
  ProjectilesSwitch* projectileSwitch = _projectileSwitch.Get();
  auto step = std::make_unique<ClickTutorial>(*this, projectileSwitch->OnUsingEvent, _nukeTutorialButton, [this] {
    SetNukeComplete(true);
    OnTutorialEnd();
  });
  ClickTutorial* click = step.get();
  platform::Ref<ProjectilesSwitch> switchRef(projectileSwitch);
  // A paid nuke needs a rewarded ad to be there.
  step->SetPossibleCheck([click, switchRef] {
    auto* s = switchRef.Get();
    return s && s->IsAvailable() && click->ButtonReacts() &&
           (s->IsFree() || platform::Ads().HasLoadedAd(platform::AdKind::Rewarded));
  });
  _nuclearTutorial = std::move(step);
  _currentStep = _nuclearTutorial.get();
  _impossibleSince = -1.0f;
  _nuclearTutorial->Start();
}

void TutorialController::Update() { WatchPlayingStep(); }

void TutorialController::WatchPlayingStep() {
  Tutorial* step = PlayingStep();
  if (!step) return;
  if (step == _mergeStep) {
    // The player may have moved the units: the mime follows the pair that merges now.
    if (auto points = MergeDragPoints();
        points && (points->first != _mergeStep->BeginPoint() || points->second != _mergeStep->EndPoint())) {
      _mergeStep->SetPoints(points->first, points->second);
      if (auto* pointer = Pointer()) pointer->PlayDragAnimation(points->first, points->second);
    }
  }
  // While an ad plays the next one is loading: the player is paying, not stuck.
  if (platform::Ads().IsShowingAd() || step->IsPossible()) {
    _impossibleSince = -1.0f;
    return;
  }
  const float now = platform::Time::time();
  if (_impossibleSince < 0.0f) _impossibleSince = now;
  if (now - _impossibleSince < GIVE_UP_DELAY) return;
  platform::Log::Message("[Tutorial] the {0} lesson cannot be done now: it waits for another time", PlayingLesson());
  step->Abandon();
  if (step == _nuclearTutorial.get()) OnTutorialEnd();
}

void TutorialController::OnGameEnded() {
  // The result screens need their buttons: a lesson still on screen is given up.
  if (Tutorial* step = PlayingStep()) {
    step->Abandon();
    if (step == _nuclearTutorial.get()) OnTutorialEnd();
  }
  if (auto* projectileSwitch = _projectileSwitch.Get(); projectileSwitch && _availableToken)
    projectileSwitch->OnAvailableEvent.Unsubscribe(_availableToken);
}

void TutorialController::OnTutorialEnd() {
  if (auto* pointer = Pointer()) pointer->TryHide(true);
  ReleasePlayerAttack();
}

bool TutorialController::IsPlayersTurn() const {
  auto* battle = _battleFlowController.Get();
  return battle && battle->AttackingSide() == "Player";
}

void TutorialController::HoldPlayerAttack() {
  Fortress* fortress = PlayerFortress();
  if (!fortress) return;
  if (!_holdingAttack) {
    _holdingAttack = true;
    _attackOwed = fortress->IsCanAttack();
    _heldFortress = fortress;
    _canAttackToken = fortress->OnCanAttackEvent.Subscribe(*this, [this] { OnPlayerCanAttack(); });
  }
  // Only a turn that is on is taken away: telling a fortress in the menu that it cannot attack
  // would send its controller out of the merge state, and the merge lesson could not be done.
  if (fortress->IsCanAttack()) fortress->SetIsCanAttack(false);
}

void TutorialController::OnPlayerCanAttack() {
  if (!_holdingAttack) return;
  // The battle handed the player the turn during the lesson: it is kept for the lesson's end.
  _attackOwed = true;
  if (auto* fortress = _heldFortress.Get()) fortress->SetIsCanAttack(false);
}

void TutorialController::ReleasePlayerAttack() {
  if (!_holdingAttack) return;
  _holdingAttack = false;
  Fortress* fortress = _heldFortress.Get();
  if (fortress) fortress->OnCanAttackEvent.Unsubscribe(_canAttackToken);
  _heldFortress = nullptr;
  const bool owed = _attackOwed;
  _attackOwed = false;
  // Only a turn the player really has and has not used comes back: in the menu the battle
  // grants the first attack itself, and during the enemy's turn the player must wait.
  auto* state = _gameStateController.Get();
  if (!fortress || !state || !state->IsPlaying() || state->IsEnded()) return;
  if (owed && IsPlayersTurn() && !fortress->IsAttacks()) fortress->SetIsCanAttack(true);
}

void TutorialController::OnDestroy() {
  // Steps hold only this controller's subscriptions; they go with it.
  _currentStep = nullptr;
}

}  // namespace fortfire
