/*
 * Gives the flows short access to what their host holds, asking the host again on each call. A
 * result can be null when the host has nothing to give, so callers check it.
 */
#include "battle/BattleFlowControllerDefinition.h"

#include "battle/BattleFlowController.h"
#include "battle/BossHolder.h"
#include "bosses/Boss.h"
#include "contracts/ICurrentLevel.h"

namespace fortfire {

FortressesHolder* BattleFlowControllerDefinition::FortressesHolder() const {
  return _battleController.FortressesHolder();
}

IBattleCamera* BattleFlowControllerDefinition::CameraController() const { return _battleController.CameraController(); }

// Hands out the outcome interface, on which a flow reports a win or a loss, and not the host's
// GameState().
IGameOutcome* BattleFlowControllerDefinition::GameStateControler() const {
  return _battleController.GameOutcome();
}

ILevel* BattleFlowControllerDefinition::Level() const {
  auto* levels = _battleController.Levels();
  return levels ? levels->CurrentLevel() : nullptr;
}

// A level boss that is not a Boss fails the cast and falls through to the holder, whose entry must
// pass the same cast.
Boss* BattleFlowControllerDefinition::Boss() const {
  if (auto* level = Level())
    if (auto* boss = dynamic_cast<fortfire::Boss*>(level->Boss())) return boss;
  auto* holder = _battleController.BossHolder();
  return holder ? dynamic_cast<fortfire::Boss*>(holder->Boss()) : nullptr;
}

}  // namespace fortfire
