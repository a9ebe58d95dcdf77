#pragma once
#include <memory>
#include <vector>

#include "battle/BattleFlowControllerDefinition.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"
#include "platform/routine/Routine.h"

namespace fortfire {

class Fortress;
class IPlayingCharacter;
class ProgressDefinition;
class UnitPlace;

// The battle of ordinary and boss-fight levels: the player's fortress and the enemy (a fortress
// or the boss) attack in strict turns, the player first, until one side is defeated. After the
// player's first attack the projectile switch comes on and enemy helicopters join on levels
// that have them; every later attack charges the switch by a third.
class DefaultBattleFlowController : public BattleFlowControllerDefinition {
 public:
  explicit DefaultBattleFlowController(BattleFlowController& battleController);
  ~DefaultBattleFlowController() override;

  void Start() override;
  void SetPlayerReadyState() override;
  void StartBattle() override;
  std::string AttackingSideName() const override;

  IPlayingCharacter* AttackingCharacter() const { return _attackingCharacter.Get(); }
  void SetAttackingCharacter(IPlayingCharacter* character);
  bool GameEnded() const;
  bool AdditionalPlaceAdded() const { return _additionalPlaceAdded; }

 private:
  fortfire::Fortress* PlayerFortress() const;
  IPlayingCharacter* EnemyCharacter() const { return _enemyCharacter.Get(); }
  IPlayingCharacter* NotAttackingCharacter() const;
  std::vector<UnitPlace*> AdditionalEnemyHelicoptersPlaces() const;
  bool HasAdditionalEnemyPlace() const { return !AdditionalEnemyHelicoptersPlaces().empty(); }

  void TurnCameraToCharacter(IPlayingCharacter& character);
  void OnFortressStartAttack();
  void OnEndAttack();
  platform::Routine OnEndAttackRoutine();
  void TrySwitchAttackingFortess();
  platform::Routine SwitchAttackingFortressRoutine();
  void TryActivateMuclear();
  void AddEnemyHelicoprters(Fortress& enemyFortress);
  void RefreshHelicoptersDamage();
  platform::Routine WaitCutsceneRoutine(float seconds);
  void OnCutsceneComplete();
  void OnCharacterDefeat();
  platform::Routine OnCharacterDefeatRoutine();
  void OnPlayerNukeAttack();
  void UnsubscribeDefeats();

  int _projectileSwitchActivationAttacks = 1;
  int _fullProjectileChargeAttacks = 3;
  std::unique_ptr<ProgressDefinition> _progressDefinition;
  platform::Ref<IPlayingCharacter> _enemyCharacter;
  platform::Ref<IPlayingCharacter> _attackingCharacter;
  bool _additionalPlaceAdded = false;
  bool _ending = false;

  platform::Event<>::Token _startAttackToken = 0;
  platform::Event<>::Token _endAttackToken = 0;
  platform::Event<>::Token _playerDefeatToken = 0;
  platform::Event<>::Token _enemyDefeatToken = 0;
  platform::Ref<IPlayingCharacter> _defeatSubscribedPlayer;
  platform::Ref<IPlayingCharacter> _defeatSubscribedEnemy;
};

}  // namespace fortfire
