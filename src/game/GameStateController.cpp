/*
 * Moves one scene load through menu, playing and ended, and tells the panels, sounds, event
 * listeners and analytics about each step. Start enters the menu, TryStartGame begins the battle,
 * and TryWin or TryLose closes it through EndGame. The first result counts, since EndGame clears
 * the playing flag that both of them check.
 */
#include "game/GameStateController.h"

#include "battle/BattleFlowController.h"
#include "platform/data/Reflect.h"
#include "game/Analytics.h"
#include "game/IGameStatePanels.h"
#include "services/SoundSO.h"
#include "platform/di/Container.h"
#include "services/SoundSystem.h"

namespace fortfire {

PLATFORM_COMPONENT(GameStateController);

void GameStateController::Describe(platform::Reflect<GameStateController>& r) {
  r.Field("_winSound", &GameStateController::_winSound);
  r.Field("_loseSound", &GameStateController::_loseSound);
  r.Inject(&GameStateController::_panels, "_panels");
  r.Inject(&GameStateController::_soundSystem, "_soundSystem");
  r.Inject(&GameStateController::_container, "_container");
  r.Property("IsPlaying", &GameStateController::IsPlaying);
  r.Property("IsWined", &GameStateController::IsWined);
  r.Property("IsEnded", &GameStateController::IsEnded);
}

void GameStateController::Awake() {
  if (_panels) _panels->Resolve("GameStateController");
  if (!_container) return;
  _battleFlowController = _container->TryResolve<BattleFlowController>();
}

void GameStateController::Start() { SetMenuState(); }

void GameStateController::SetMenuState() {
  OnMenuStateEvent.Raise();
  if (_panels) _panels->ShowMenu();
  // Leaves _isEnded alone: after a finished game the menu can be shown again, but TryStartGame
  // still refuses until a new load.
  SetIsPlaying(false);
}

void GameStateController::TryStartGame() {
  if (_isPlaying || _isEnded) return;
  if (_panels) _panels->ShowBattle();
  SetIsPlaying(true);
  OnGameStartedEvent.Raise();
  Analytics::SendLevelStart();
}

void GameStateController::TryWin() {
  if (!_isPlaying) return;
  // Must come before EndGame, which picks the reported result from this flag. TryLose leaves it
  // false and so reports a loss.
  SetIsWined(true);
  EndGame();
  if (_soundSystem && _winSound) _soundSystem->PlayOneShot(_winSound);
  OnWinEvent.Raise();
}

void GameStateController::TryLose() {
  if (!_isPlaying) return;
  EndGame();
  if (_soundSystem && _loseSound) _soundSystem->PlayOneShot(_loseSound);
  OnLoseEvent.Raise();
}

void GameStateController::EndGame() {
  SetIsPlaying(false);
  _isEnded = true;
  if (_panels) _panels->ShowBattleEnd();
  // Listeners already see IsPlaying false and IsEnded true. This event comes before the win or
  // lose event, which is raised once EndGame returns.
  OnGameEndedEvent.Raise();
  Analytics::SendLevelFinish(_isWined ? WIN_NAME : LOSE_NAME, BattleProgress());
}

// A scene without a battle host reports no progress.
int GameStateController::BattleProgress() const {
  return _battleFlowController ? _battleFlowController->Progress() : 0;
}

}  // namespace fortfire
