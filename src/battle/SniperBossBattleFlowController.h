#pragma once
#include <memory>

#include "battle/BattleFlowControllerDefinition.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"

namespace fortfire {

class Fortress;
class ProgressDefinition;

// The battle of bonus boss levels. There are no turns: the player fires again as soon as the
// last shot is over, the allied fortresses bombard the boss on their own at random intervals,
// and the boss fires back at the player's fortress with a pause after each of its attacks. The
// boss's health bar shows the progress; the battle is won the moment the boss falls and lost
// the moment the player's fortress does.
class SniperBossBattleFlowController : public BattleFlowControllerDefinition {
 public:
  explicit SniperBossBattleFlowController(BattleFlowController& battleController);
  ~SniperBossBattleFlowController() override;

  void Start() override;
  void SetPlayerReadyState() override;
  void StartBattle() override;
  std::string AttackingSideName() const override;

  // The whole seconds an allied fortress waits after a draw of `seconds` from its delay range.
  static int AlliedWaitSeconds(float seconds);

 private:
  fortfire::Fortress* PlayerFortress() const;
  bool IsPlaying() const;
  void StartPlayerAttack();
  void OnPlayerStartAttack();
  void SumUpPlayerAttack();
  void OnBossDead();
  void GiveBossTurn();
  void OnBossStartAttack();
  void OnBossEndAttack();
  platform::Routine BossPauseRoutine(float seconds);
  platform::Routine MakeFortressAttack(platform::Ref<fortfire::Fortress> fortress);

  int _projectileSwitchActivationAttacks = 1;
  int _fullProjectileChargeAttacks = 3;
  std::unique_ptr<ProgressDefinition> _progressDefinition;
  bool _started = false;
};

}  // namespace fortfire
