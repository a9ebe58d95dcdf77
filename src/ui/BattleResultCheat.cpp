/*
 * Forces a battle's outcome through the game state controller, from two handlers registered by
 * name.
 */
#include "ui/BattleResultCheat.h"

#include "game/GameStateController.h"
#include "platform/data/Reflect.h"

namespace fortfire {

PLATFORM_COMPONENT(BattleResultCheat);

void BattleResultCheat::Describe(platform::Reflect<BattleResultCheat>& r) {
  r.Inject(&BattleResultCheat::_gameStateController, "_gameStateController");
  r.Handler("Win", &BattleResultCheat::Win);
  r.Handler("Lose", &BattleResultCheat::Lose);
}

void BattleResultCheat::Win() {
  // The start request has to precede the result request, and the controller must already be
  // injected, as it is used unchecked.
  _gameStateController->TryStartGame();
  _gameStateController->TryWin();
}

void BattleResultCheat::Lose() {
  _gameStateController->TryStartGame();
  _gameStateController->TryLose();
}

}  // namespace fortfire
