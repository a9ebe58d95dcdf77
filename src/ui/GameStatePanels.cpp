/*
 * Finds the panels of the menu and the battle in the container and switches them in groups as the
 * game state changes. Resolve has to run first: until then the references are empty and the three
 * Show methods do nothing. Each of them touches only the panels it names, so anything else keeps
 * the state an earlier call or another owner gave it.
 */
#include "ui/GameStatePanels.h"

#include "platform/di/Container.h"
#include "ui/BuyUnitButton.h"
#include "ui/ExpandBaseButton.h"
#include "ui/LevelsDisplay.h"
#include "ui/MenuBankDisplay.h"
#include "ui/ProgressDisplay.h"
#include "ui/ProjectileSwitchButton.h"
#include "ui/RestartButton.h"
#include "ui/SettingsButton.h"
#include "ui/SettingsUI.h"
#include "ui/ShopButton.h"
#include "ui/StartGameButton.h"

namespace fortfire {

// The first seven are resolved in the receiver's name; the last four go through TryResolve, as a
// scene may lack them, and an empty reference is skipped later.
void GameStatePanels::Resolve(const std::string& receiver) {
  _startButton = _container->Resolve<StartGameButton>(receiver);
  _restartButton = _container->Resolve<RestartButton>(receiver);
  _levelsDisplay = _container->Resolve<LevelsDisplay>(receiver);
  _settingsButton = _container->Resolve<SettingsButton>(receiver);
  _settingsUI = _container->Resolve<SettingsUI>(receiver);
  _shopButton = _container->Resolve<ShopButton>(receiver);
  _bankDisplay = _container->Resolve<MenuBankDisplay>(receiver);
  _expandBaseButon = _container->TryResolve<ExpandBaseButton>();
  _buyUnitButton = _container->TryResolve<BuyUnitButton>();
  _projectileSwitchButton = _container->TryResolve<ProjectileSwitchButton>();
  _projectilesDisplay = _container->TryResolve<ProgressDisplay>();
}

// Does not bring back what ShowBattle and ShowBattleEnd have hidden, such as the start button or
// the level display.
void GameStatePanels::ShowMenu() {
  if (_restartButton) _restartButton->TryHide(true);
  // The settings card opens from the menu as well as during the battle.
  if (_settingsButton) _settingsButton->TryShow(true);
}

void GameStatePanels::ShowBattle() {
  if (_settingsButton) _settingsButton->TryShow(true);
  if (_restartButton) _restartButton->TryShow(true);
  if (_startButton) _startButton->TryHide(true);
  if (_expandBaseButon) _expandBaseButon->TryHide(true);
  if (_buyUnitButton) _buyUnitButton->TryHide(true);
  if (_shopButton) _shopButton->TryHide(true);
}

void GameStatePanels::ShowBattleEnd() {
  if (_settingsButton) _settingsButton->TryHide(true);
  // The settings card may be open when the battle ends, so it is closed together with the button
  // that opens it.
  if (_settingsUI) _settingsUI->TryHide(true);
  if (_restartButton) _restartButton->TryHide(true);
  if (_projectilesDisplay) _projectilesDisplay->TryHide(true);
  if (_projectileSwitchButton) _projectileSwitchButton->TryHide(true);
  // The bank display takes no animation flag, as it animates both of its read-outs itself.
  if (_bankDisplay) _bankDisplay->TryHide();
  if (_levelsDisplay) _levelsDisplay->TryHide(true);
}

}  // namespace fortfire
