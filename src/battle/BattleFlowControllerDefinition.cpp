#include "battle/BattleFlowControllerDefinition.h"

#include "battle/BattleFlowController.h"
#include "contracts/ICurrentLevel.h"

namespace fortfire {

FortressesHolder* BattleFlowControllerDefinition::FortressesHolder() const {
  return _battleController.FortressesHolder();
}

IBattleCamera* BattleFlowControllerDefinition::CameraController() const { return _battleController.CameraController(); }

IGameOutcome* BattleFlowControllerDefinition::GameStateControler() const {
  return _battleController.GameOutcome();
}

ILevel* BattleFlowControllerDefinition::Level() const {
  auto* levels = _battleController.Levels();
  return levels ? levels->CurrentLevel() : nullptr;
}

}  // namespace fortfire
