#include "battle/BattleFlowControllerDefinition.h"

#include "battle/BattleFlowController.h"
#include "game/LevelsManager.h"

namespace fortfire {

FortressesHolder* BattleFlowControllerDefinition::FortressesHolder() const {
  return _battleController.FortressesHolder();
}

IBattleCamera* BattleFlowControllerDefinition::CameraController() const { return _battleController.CameraController(); }

GameStateController* BattleFlowControllerDefinition::GameStateControler() const {
  return _battleController.GameStateController();
}

Level* BattleFlowControllerDefinition::Level() const {
  auto* levels = _battleController.LevelsManager();
  return levels ? levels->CurrentLevel() : nullptr;
}

}  // namespace fortfire
