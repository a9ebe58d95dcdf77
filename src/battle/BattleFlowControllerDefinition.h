#pragma once
#include <string>

namespace fortfire {

class BattleFlowController;
class Boss;
class FortressesHolder;
class IGameOutcome;
class IBattleCamera;
class ILevel;

// The base of a battle flow: how one kind of level is fought. The host calls the three steps;
// everything else a flow does runs from the events it subscribes to.
class BattleFlowControllerDefinition {
 public:
  explicit BattleFlowControllerDefinition(BattleFlowController& battleController)
      : _battleController(battleController) {}
  virtual ~BattleFlowControllerDefinition() = default;
  BattleFlowControllerDefinition(const BattleFlowControllerDefinition&) = delete;
  BattleFlowControllerDefinition& operator=(const BattleFlowControllerDefinition&) = delete;

  // Prepares the battle on the host's first frame.
  virtual void Start() {}
  // Frames the player while the fortress is being prepared (the menu).
  virtual void SetPlayerReadyState() {}
  // The game has started: fight.
  virtual void StartBattle() {}
  // Whose turn it is, for inspection ("" when no side has one).
  virtual std::string AttackingSideName() const { return ""; }

 protected:
  fortfire::FortressesHolder* FortressesHolder() const;
  IBattleCamera* CameraController() const;
  IGameOutcome* GameStateControler() const;
  ILevel* Level() const;
  // The level's boss, else the one its installer registered; null on a level without one.
  fortfire::Boss* Boss() const;

  BattleFlowController& _battleController;
};

}  // namespace fortfire
