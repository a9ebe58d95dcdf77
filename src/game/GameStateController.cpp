#include "game/GameStateController.h"

#include "battle/BattleFlowController.h"
#include "ui/LevelsDisplay.h"
#include "ui/RestartButton.h"
#include "ui/StartGameButton.h"
#include "platform/data/Reflect.h"
#include "game/Analytics.h"
#include "services/SoundSO.h"
#include "platform/di/Container.h"
#include "services/SoundSystem.h"
#include "ui/BuyUnitButton.h"
#include "ui/ExpandBaseButton.h"
#include "ui/ProgressDisplay.h"
#include "ui/ProjectileSwitchButton.h"
#include "ui/MenuBankDisplay.h"
#include "ui/SettingsButton.h"
#include "ui/SettingsUI.h"
#include "ui/ShopButton.h"

namespace fortfire {

PLATFORM_COMPONENT(GameStateController);

void GameStateController::Describe(platform::Reflect<GameStateController>& r) {
  r.Field("_winSound", &GameStateController::_winSound);
  r.Field("_loseSound", &GameStateController::_loseSound);
  r.Inject(&GameStateController::_startButton, "_startButton");
  r.Inject(&GameStateController::_restartButton, "_restartButton");
  r.Inject(&GameStateController::_levelsDisplay, "_levelsDisplay");
  r.Inject(&GameStateController::_soundSystem, "_soundSystem");
  r.Inject(&GameStateController::_container, "_container");
  r.Inject(&GameStateController::_settingsButton, "_settingsButton");
  r.Inject(&GameStateController::_settingsUI, "_settingsUI");
  r.Inject(&GameStateController::_shopButton, "_shopButton");
  r.Inject(&GameStateController::_bankDisplay, "_bankDisplay");
  r.Property("IsPlaying", &GameStateController::IsPlaying);
  r.Property("IsWined", &GameStateController::IsWined);
  r.Property("IsEnded", &GameStateController::IsEnded);
}

void GameStateController::Awake() {
  if (!_container) return;
  _expandBaseButon = _container->TryResolve<ExpandBaseButton>();
  _buyUnitButton = _container->TryResolve<BuyUnitButton>();
  _projectileSwitchButton = _container->TryResolve<ProjectileSwitchButton>();
  _projectilesDisplay = _container->TryResolve<ProgressDisplay>();
  _battleFlowController = _container->TryResolve<BattleFlowController>();
}

void GameStateController::Start() { SetMenuState(); }

void GameStateController::SetMenuState() {
  OnMenuStateEvent.Raise();
  if (_restartButton) static_cast<void>(_restartButton->TryHide(true));
  SetIsPlaying(false);
}

void GameStateController::TryStartGame() {
  if (_isPlaying || _isEnded) return;
  if (_settingsButton) static_cast<void>(_settingsButton->TryShow(true));
  if (_restartButton) static_cast<void>(_restartButton->TryShow(true));
  if (_startButton) static_cast<void>(_startButton->TryHide(true));
  if (_expandBaseButon) static_cast<void>(_expandBaseButon->TryHide(true));
  if (_buyUnitButton) static_cast<void>(_buyUnitButton->TryHide(true));
  if (_shopButton) static_cast<void>(_shopButton->TryHide(true));
  SetIsPlaying(true);
  OnGameStartedEvent.Raise();
  Analytics::SendLevelStart();
}

void GameStateController::TryWin() {
  if (!_isPlaying) return;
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
  if (_settingsButton) static_cast<void>(_settingsButton->TryHide(true));
  if (_settingsUI) static_cast<void>(_settingsUI->TryHide(true));
  if (_restartButton) static_cast<void>(_restartButton->TryHide(true));
  if (_projectilesDisplay) static_cast<void>(_projectilesDisplay->TryHide(true));
  if (_projectileSwitchButton) static_cast<void>(_projectileSwitchButton->TryHide(true));
  if (_bankDisplay) _bankDisplay->TryHide();
  if (_levelsDisplay) static_cast<void>(_levelsDisplay->TryHide(true));
  OnGameEndedEvent.Raise();
  Analytics::SendLevelFinish(_isWined ? WIN_NAME : LOSE_NAME, BattleProgress());
}

// A scene without a battle host reports no progress.
int GameStateController::BattleProgress() const { return _battleFlowController ? _battleFlowController->Progress() : 0; }

}  // namespace fortfire
