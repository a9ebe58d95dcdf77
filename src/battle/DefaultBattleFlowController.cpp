/*
 * Runs a turn-based fight as a chain of events and routines. Start binds the enemy, the targets
 * and the defeat events, and StartBattle gives the player the first turn. The attacker's start
 * event takes away its permission to fire; its end event counts the attack and launches a routine
 * that passes the turn on. When reinforcements arrive after the first attack, their cutscene
 * delays that hand-over and completes it. Defeat runs on its own path and reports the outcome
 * after a pause. Sides can vanish during waits, so they are looked up again afterwards.
 */
#include "battle/DefaultBattleFlowController.h"

#include "battle/ProjectilesSwitch.h"
#include "battle/BattleFlowController.h"
#include "bosses/Boss.h"
#include "battle/FortressesHolder.h"
#include "battle/ProgressDefinition.h"
#include "contracts/IAlive.h"
#include "damage/Live.h"
#include "fortress/Fortress.h"
#include "fortress/FortressableUnit.h"
#include "fortress/HelicopterUnit.h"
#include "fortress/Unit.h"
#include "fortress/UnitPlace.h"
#include "contracts/ICurrentLevel.h"
#include "contracts/IGameState.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "battle/IProgressDisplay.h"

namespace fortfire {

namespace {

// Asynchronous waits are whole milliseconds.
float Milliseconds(float seconds) { return static_cast<float>(static_cast<int>(seconds * 1000.0f)) / 1000.0f; }

}  // namespace

DefaultBattleFlowController::DefaultBattleFlowController(BattleFlowController& battleController)
    : BattleFlowControllerDefinition(battleController) {}

// Defined here because the header only forward-declares ProgressDefinition, which the unique_ptr
// member must be able to destroy.
DefaultBattleFlowController::~DefaultBattleFlowController() = default;

Fortress* DefaultBattleFlowController::PlayerFortress() const {
  return FortressesHolder() ? FortressesHolder()->PlayerFortress() : nullptr;
}

// Before the first turn nobody is attacking, so this gives the player's fortress when there is
// one.
IPlayingCharacter* DefaultBattleFlowController::NotAttackingCharacter() const {
  IPlayingCharacter* player = PlayerFortress();
  return AttackingCharacter() == player ? EnemyCharacter() : player;
}

// A side that is missing does not count as defeated, so this is false until a present side reports
// its defeat.
bool DefaultBattleFlowController::GameEnded() const {
  auto* player = PlayerFortress();
  auto* enemy = EnemyCharacter();
  return (player && player->IsDefeat()) || (enemy && enemy->IsDefeat());
}

// Built afresh on each call from the level's list, keeping its order. Objects that are gone or
// carry no UnitPlace are left out, so the result can shrink during a battle.
std::vector<UnitPlace*> DefaultBattleFlowController::AdditionalEnemyHelicoptersPlaces() const {
  std::vector<UnitPlace*> places;
  auto* level = Level();
  if (!level) return places;
  for (auto& object : level->AdditionalEnemyHelicoptersPlaces())
    if (auto* o = object.Get())
      if (auto* place = o->GetComponent<UnitPlace>()) places.push_back(place);
  return places;
}

std::string DefaultBattleFlowController::AttackingSideName() const {
  auto* attacking = AttackingCharacter();
  if (!attacking) return "";
  return attacking == static_cast<IPlayingCharacter*>(PlayerFortress()) ? "Player" : "Enemy";
}

// Each early return leaves the enemy unset, and StartBattle then refuses to begin. The sides must
// therefore be registered before this runs.
void DefaultBattleFlowController::Start() {
  auto* player = PlayerFortress();
  auto* level = Level();
  if (!player || !level) {
    platform::Log::Warning("[BattleFlow] the level has no {0}: no battle", player ? "Level" : "player fortress");
    return;
  }
  IProgressDisplay* display = _battleController.ProgressDisplay();
  if (level->Type() == LevelType::Default) {
    Fortress* enemy = FortressesHolder()->EnemyFortress();
    if (!enemy) {
      platform::Log::Warning("[BattleFlow] {0} has no enemy fortress: no battle", level->Name());
      return;
    }
    _enemyCharacter = static_cast<IPlayingCharacter*>(enemy);
    _progressDefinition = std::make_unique<DefaultProgressDefinition>(_battleController, display, *player, *enemy);
    if (display) display->TryShow(true);
  } else {
    // Any level type other than Default needs a boss here.
    fortfire::Boss* boss = Boss();
    if (!boss) {
      platform::Log::Warning("[BattleFlow] {0} has no boss: no battle", level->Name());
      return;
    }
    _enemyCharacter = static_cast<IPlayingCharacter*>(boss);
    // A boss without health still fights; there is just no progress definition for it.
    if (IAlive* health = boss->Live())
      _progressDefinition = std::make_unique<BossProgressDefinition>(_battleController, display, *health);
  }

  player->SetTarget(dynamic_cast<ITarget*>(EnemyCharacter()));
  EnemyCharacter()->SetTarget(player);

  auto& host = _battleController;
  // The exact objects subscribed to are remembered apart from the current sides, so that
  // UnsubscribeDefeats returns each token to the event that issued it.
  _defeatSubscribedPlayer = static_cast<IPlayingCharacter*>(player);
  _defeatSubscribedEnemy = _enemyCharacter;
  _playerDefeatToken = player->DefeatEvent().Subscribe(host, [this] { OnCharacterDefeat(); });
  _enemyDefeatToken = EnemyCharacter()->DefeatEvent().Subscribe(host, [this] { OnCharacterDefeat(); });
  player->OnNukeAttackEvent.Subscribe(host, [this] { OnPlayerNukeAttack(); });

  if (_progressDefinition) _progressDefinition->RefreshProgress();
}

void DefaultBattleFlowController::SetPlayerReadyState() {
  auto* player = PlayerFortress();
  if (auto* camera = CameraController(); camera && player)
    camera->Frame(BattleCameraShot::FarPlayerReady, &player->Transform());
}

void DefaultBattleFlowController::StartBattle() {
  if (!EnemyCharacter() || !PlayerFortress()) return;
  // A fortress level has already shown the display in Start; a boss fight shows it only now, when
  // the fighting begins.
  auto* level = Level();
  if (level && level->Type() == LevelType::BossFight)
    if (auto* display = _battleController.ProgressDisplay()) display->TryShow(true);
  SetAttackingCharacter(PlayerFortress());
}

// Giving the turn to the side that already has it does nothing, which prevents a second
// subscription to its start event. Null is ignored too, so a hand-over to a vanished side has no
// effect.
void DefaultBattleFlowController::SetAttackingCharacter(IPlayingCharacter* character) {
  if (!character || character == AttackingCharacter()) return;
  // Must be set before the camera turns, because TurnCameraToCharacter asks NotAttackingCharacter,
  // which reads it.
  _attackingCharacter = character;
  TurnCameraToCharacter(*character);
  // Listen before handing over the turn: an attacker that fires inside the hand-over (a tutorial
  // or an AI with no delay) must still be seen starting.
  _startAttackToken = character->StartAttackEvent().Subscribe(_battleController, [this] { OnFortressStartAttack(); });
  character->SetIsCanAttack(true);
}

void DefaultBattleFlowController::TurnCameraToCharacter(IPlayingCharacter& character) {
  auto* camera = CameraController();
  if (!camera) return;
  const bool player = &character == static_cast<IPlayingCharacter*>(PlayerFortress());
  camera->Frame(player ? BattleCameraShot::FarPlayerAttack : BattleCameraShot::EnemyAttack,
                &character.CameraTargetPoint());
  // The side aimed at stays in the frame, clear of the read-outs: the enemy while the player
  // aims, the player's own fortress while the enemy aims at it.
  if (auto* aimed = NotAttackingCharacter()) camera->KeepInView(&aimed->CameraTargetPoint());
}

// Permission is withdrawn and the start subscription dropped at once, so a turn holds one attack.
// From here only the end event moves the battle on.
void DefaultBattleFlowController::OnFortressStartAttack() {
  auto* attacking = AttackingCharacter();
  if (!attacking) return;
  attacking->SetIsCanAttack(false);
  attacking->StartAttackEvent().Unsubscribe(_startAttackToken);
  _endAttackToken = attacking->EndAttackEvent().Subscribe(_battleController, [this] { OnEndAttack(); });
  const bool player = attacking == static_cast<IPlayingCharacter*>(PlayerFortress());
  _battleController.FollowCameraToAttackingProjectiles(
      *attacking, dynamic_cast<ITarget*>(NotAttackingCharacter()),
      player ? BattleCameraShot::PlayerProjectile : BattleCameraShot::EnemyProjectiles);
}

// The end subscription is dropped first, so one attack is counted once; the next start event
// subscribes anew.
void DefaultBattleFlowController::OnEndAttack() {
  if (auto* attacking = AttackingCharacter()) attacking->EndAttackEvent().Unsubscribe(_endAttackToken);
  _battleController.StartAsync(OnEndAttackRoutine());
}

platform::Routine DefaultBattleFlowController::OnEndAttackRoutine() {
  // Attacks of both sides share this counter. The player goes first, so number 1 is the player's
  // opening attack.
  _battleController.SetAttacksNumber(_battleController.AttacksNumber() + 1);
  const int attacks = _battleController.AttacksNumber();
  Fortress* enemyFortress = dynamic_cast<Fortress*>(EnemyCharacter());
  // The cast is null for a boss, so reinforcements come only to an enemy fortress. In this branch
  // the turn is not passed on here: OnCutsceneComplete does it later.
  if (attacks == 1 && enemyFortress && HasAdditionalEnemyPlace()) {
    // The delay is cut to whole milliseconds: 1.2345 seconds becomes 1.234.
    co_await platform::WaitForSeconds(Milliseconds(_battleController.CutsceneDelay()));
    // Looked up again because the enemy may have gone during the wait.
    if (auto* enemy = dynamic_cast<Fortress*>(EnemyCharacter())) AddEnemyHelicoprters(*enemy);
  } else {
    TrySwitchAttackingFortess();
    TryActivateMuclear();
  }
  if (GameEnded()) co_return;
  _battleController.OnAttackEndedEvent.Raise();
  // With activation at 1 and a full charge at 3, attack 1 adds nothing, and attacks 2, 3 and 4 add
  // a third each, so a switch starting at 0 is full after attack 4.
  if (attacks > _projectileSwitchActivationAttacks)
    if (auto* projectilesSwitch = _battleController.ProjectilesSwitch())
      // A float step: three thirds add up to a full charge (the switch treats a sum within a
      // hair of 1 as full).
      projectilesSwitch->SetProgress(projectilesSwitch->Progress() +
                                     1.0f / static_cast<float>(_fullProjectileChargeAttacks));
}

void DefaultBattleFlowController::TrySwitchAttackingFortess() {
  if (GameEnded()) return;
  _battleController.StartAsync(SwitchAttackingFortressRoutine());
}

// The end event alone does not pass the turn: the routine first waits until the attacker reports
// that it is no longer attacking, then adds the configured pause. If the attacker is gone, the
// first wait ends at once.
platform::Routine DefaultBattleFlowController::SwitchAttackingFortressRoutine() {
  // Only `this` is captured: g++ 12 destroys a co_await temporary's non-trivial captures twice.
  co_await platform::WaitWhile([this] {
    auto* a = AttackingCharacter();
    return a && a->IsAttacks();
  });
  // A side can fall while the last shots land or during the pause; a beaten side gets no turn.
  if (GameEnded()) co_return;
  co_await platform::WaitForSeconds(_battleController.FortressAttackDelay());
  if (GameEnded()) co_return;
  // Chosen after both waits, so the turn goes to the side as it stands now.
  SetAttackingCharacter(NotAttackingCharacter());
}

// Compares for equality, so the switch is activated at one attack count and not again on later
// attacks. The count is still 1 after the reinforcement cutscene, because no turn was handed over
// meanwhile.
void DefaultBattleFlowController::TryActivateMuclear() {
  if (GameEnded()) return;
  if (_battleController.AttacksNumber() == _projectileSwitchActivationAttacks)
    if (auto* projectilesSwitch = _battleController.ProjectilesSwitch()) projectilesSwitch->SetIsActive(true);
}

// Joins the reinforcements to the enemy fortress, watches for their deaths and shows them off. It
// must end with OnCutsceneComplete being reached, by one path or the other, or nobody gets the
// next turn.
void DefaultBattleFlowController::AddEnemyHelicoprters(Fortress& enemyFortress) {
  const std::vector<UnitPlace*> places = AdditionalEnemyHelicoptersPlaces();
  enemyFortress.AddPlaces(places);
  for (auto* place : places) {
    auto* unit = place->FortressableUnit() ? place->FortressableUnit()->Unit() : nullptr;
    if (!unit || !unit->Live()) {
      platform::Log::Warning("[BattleFlow] reinforcement place {0} holds no unit", place->gameObject().Path());
      continue;
    }
    unit->Live()->OnDeadEvent.Subscribe(_battleController, [this] { RefreshHelicoptersDamage(); });
  }
  // Run once without waiting for a death, since a level may bring a single helicopter, which is
  // then the last one from the start.
  RefreshHelicoptersDamage();
  // From now on OnCharacterDefeat no longer holds back a defeat on account of helicopters still to
  // come.
  _additionalPlaceAdded = true;
  platform::Transform* lookAt = nullptr;
  // Looks at the first helicopter, or at its bare place when that holds no unit. With no places
  // there is nothing to look at and the timed wait below is used.
  if (!places.empty() && places.front()->FortressableUnit())
    lookAt = &places.front()->FortressableUnit()->transform();
  else if (!places.empty())
    lookAt = &places.front()->transform();
  const float duration = _battleController.CutsceneDuration();
  auto* camera = CameraController();
  // The host owns this flow, so a live host means that `this` is still valid when the camera calls
  // back.
  platform::Ref<BattleFlowController> host(&_battleController);
  if (camera && lookAt && camera->PlayCutscene(*lookAt, duration, [this, host] {
        if (host) OnCutsceneComplete();
      }))
    return;
  // Reached when there is no camera, no subject or the cutscene was not accepted; the battle then
  // goes on after the same length of time.
  _battleController.StartAsync(WaitCutsceneRoutine(duration));
}

platform::Routine DefaultBattleFlowController::WaitCutsceneRoutine(float seconds) {
  co_await platform::WaitForSeconds(seconds);
  OnCutsceneComplete();
}

// Performs the two steps that an attack without reinforcements takes directly in
// OnEndAttackRoutine.
void DefaultBattleFlowController::OnCutsceneComplete() {
  TrySwitchAttackingFortess();
  TryActivateMuclear();
}

// Marks the last living helicopter. With three, nothing happens until two have died; then the
// survivor gets GiveDamage. With none left there is nothing to mark.
void DefaultBattleFlowController::RefreshHelicoptersDamage() {
  std::vector<Unit*> alive;
  for (auto* place : AdditionalEnemyHelicoptersPlaces()) {
    auto* unit = place->FortressableUnit() ? place->FortressableUnit()->Unit() : nullptr;
    if (unit && unit->Live() && !unit->Live()->IsDead()) alive.push_back(unit);
  }
  if (alive.size() != 1) return;
  if (auto* helicopter = alive.front()->GetComponent<HelicopterUnit>()) helicopter->GiveDamage = true;
}

void DefaultBattleFlowController::OnCharacterDefeat() {
  // An enemy emptied before its helicopters came is not beaten: they join at the end of the
  // attack.
  if (HasAdditionalEnemyPlace() && !_additionalPlaceAdded) return;
  // Both sides may fall in one attack; the flag lets only the first defeat start the ending. The
  // return above leaves the subscriptions in place, so a later defeat is still heard.
  if (_ending) return;
  _ending = true;
  UnsubscribeDefeats();
  _battleController.StartAsync(OnCharacterDefeatRoutine());
}

// Either side may be gone by now, so each reference is checked before its event is touched.
void DefaultBattleFlowController::UnsubscribeDefeats() {
  if (auto* p = _defeatSubscribedPlayer.Get()) p->DefeatEvent().Unsubscribe(_playerDefeatToken);
  if (auto* e = _defeatSubscribedEnemy.Get()) e->DefeatEvent().Unsubscribe(_enemyDefeatToken);
}

platform::Routine DefaultBattleFlowController::OnCharacterDefeatRoutine() {
  // The outcome is judged after this pause, not by who fell first. If the player falls and the
  // enemy follows within the default 1.5 seconds, the enemy's defeat is found below and the player
  // wins.
  co_await platform::WaitForSeconds(Milliseconds(_battleController.EndBattleDelay()));
  auto* player = PlayerFortress();
  auto* enemy = EnemyCharacter();
  auto* camera = CameraController();
  auto* gameState = GameStateControler();
  // Both sides down in one attack is the player's win: only the enemy is looked at.
  if (enemy && enemy->IsDefeat()) {
    if (camera && player) camera->Frame(BattleCameraShot::PlayerWin, &player->CameraTargetPoint());
    if (player) player->Win();
    if (gameState) gameState->TryWin();
  } else {
    if (camera && enemy) camera->Frame(BattleCameraShot::EnemyWin, &enemy->CameraTargetPoint());
    if (enemy) enemy->Win();
    if (gameState) gameState->TryLose();
  }
}

// Only the camera reacts here; the turn and the attack count are left to the start and end events.
void DefaultBattleFlowController::OnPlayerNukeAttack() {
  auto* camera = CameraController();
  if (camera && EnemyCharacter())
    camera->Frame(BattleCameraShot::PlayerNukeAttack, &EnemyCharacter()->CameraTargetPoint());
}

}  // namespace fortfire
