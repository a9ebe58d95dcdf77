/*
 * Runs the boss battle through events and permissions to attack. Start connects the handlers and
 * targets, and StartBattle then gives the boss, the player and the allies their first permission.
 * A permission is withdrawn when the attack begins; the player's returns when the attack ends, the
 * boss's after a pause, and an ally's from its own looping routine. These three cycles run side by
 * side and stop renewing permissions once the game is no longer playing or the fighter concerned
 * can't go on.
 */
#include "battle/SniperBossBattleFlowController.h"

#include "battle/BattleFlowController.h"
#include "battle/FortressesHolder.h"
#include "battle/ProgressDefinition.h"
#include "battle/ProjectilesSwitch.h"
#include "bosses/Boss.h"
#include "contracts/IAlive.h"
#include "contracts/IBattleCamera.h"
#include "contracts/ICurrentLevel.h"
#include "contracts/IGameState.h"
#include "fortress/Fortress.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "battle/IProgressDisplay.h"

namespace fortfire {

SniperBossBattleFlowController::SniperBossBattleFlowController(BattleFlowController& battleController)
    : BattleFlowControllerDefinition(battleController) {}

// Defined here because the header only forward-declares ProgressDefinition, and the unique_ptr
// needs the full type to delete it.
SniperBossBattleFlowController::~SniperBossBattleFlowController() = default;

Fortress* SniperBossBattleFlowController::PlayerFortress() const {
  return FortressesHolder() ? FortressesHolder()->PlayerFortress() : nullptr;
}

bool SniperBossBattleFlowController::IsPlaying() const {
  auto* gameState = _battleController.GameState();
  return gameState && gameState->IsPlaying();
}

// Reports the player while it may attack and otherwise an empty string; the boss and the allies
// are not named even when they may fire.
std::string SniperBossBattleFlowController::AttackingSideName() const {
  auto* player = PlayerFortress();
  return player && player->IsCanAttack() ? "Player" : "";
}

int SniperBossBattleFlowController::AlliedWaitSeconds(float seconds) { return static_cast<int>(seconds); }

void SniperBossBattleFlowController::Start() {
  auto* player = PlayerFortress();
  fortfire::Boss* boss = Boss();
  auto* level = Level();
  if (!player || !boss) {
    // When both are missing, the message names the player fortress.
    platform::Log::Warning("[BattleFlow] {0} has no {1}: no battle", level ? level->Name() : "the level",
                           player ? "boss" : "player fortress");
    return;
  }
  // Set only once both sides are found; StartBattle does nothing without it.
  _started = true;
  IProgressDisplay* display = _battleController.ProgressDisplay();
  if (display) display->TryShow(true);
  // A boss without a live component still fights, but no progress is tracked for it.
  if (IAlive* health = boss->Live())
    _progressDefinition = std::make_unique<BossProgressDefinition>(_battleController, display, *health);

  auto& host = _battleController;
  player->OnStartAttackEvent.Subscribe(host, [this] { OnPlayerStartAttack(); });
  player->OnEndAttackEvent.Subscribe(host, [this] { SumUpPlayerAttack(); });
  player->OnDefeatEvent.Subscribe(host, [this] {
    if (auto* outcome = GameStateControler()) outcome->TryLose();
  });
  boss->OnDefeatEvent.Subscribe(host, [this] { OnBossDead(); });
  boss->OnStartAttackEvent.Subscribe(host, [this] { OnBossStartAttack(); });
  boss->OnEndAttackEvent.Subscribe(host, [this] { OnBossEndAttack(); });

  player->SetTarget(boss);
  // The boss answers the player: it aims at the player's fortress from its first attack on.
  boss->SetTarget(player);
  // The holder needs no null check here, since a player fortress was found through it above.
  for (auto* ally : FortressesHolder()->BossFightFortresses()) {
    ally->SetTarget(boss);
    // An ally is allowed one attack per permission; its own controller fires when allowed.
    platform::Ref<fortfire::Fortress> allyRef(ally);
    // The lambda holds a Ref instead of the raw pointer, so an ally destroyed in the meantime is
    // skipped.
    ally->OnStartAttackEvent.Subscribe(host, [allyRef] {
      if (auto* a = allyRef.Get()) a->SetIsCanAttack(false);
    });
  }
}

void SniperBossBattleFlowController::SetPlayerReadyState() {
  auto* player = PlayerFortress();
  if (auto* camera = CameraController(); camera && player)
    camera->Frame(BattleCameraShot::NearPlayerReady, &player->Transform());
}

void SniperBossBattleFlowController::StartBattle() {
  if (!_started) return;
  GiveBossTurn();
  StartPlayerAttack();
  for (auto* ally : FortressesHolder()->BossFightFortresses())
    _battleController.StartAsync(MakeFortressAttack(platform::Ref<fortfire::Fortress>(ally)));
}

void SniperBossBattleFlowController::StartPlayerAttack() {
  auto* player = PlayerFortress();
  if (!player) return;
  if (auto* camera = CameraController()) camera->Frame(BattleCameraShot::NearPlayerAttack, &player->Transform());
  player->SetIsCanAttack(true);
}

void SniperBossBattleFlowController::OnPlayerStartAttack() {
  auto* player = PlayerFortress();
  fortfire::Boss* boss = Boss();
  if (!player) return;
  // Closes the permission as the attack starts, so one permission gives one attack;
  // SumUpPlayerAttack opens it again.
  player->SetIsCanAttack(false);
  if (boss) _battleController.FollowCameraToProjectiles(*player, boss->Position(), BattleCameraShot::NearProjectile);
}

void SniperBossBattleFlowController::SumUpPlayerAttack() {
  fortfire::Boss* boss = Boss();
  // The player may fire again at once, without waiting for the boss, unless the battle is over.
  // The attack is counted below in either case.
  if (boss && !boss->IsDefeat() && IsPlaying()) StartPlayerAttack();
  _battleController.SetAttacksNumber(_battleController.AttacksNumber() + 1);
  const int attacks = _battleController.AttacksNumber();
  if (auto* projectilesSwitch = _battleController.ProjectilesSwitch()) {
    // With the default of 1, the first attack switches the nuke on already full. Later attacks add
    // a third, which changes nothing until a nuke has emptied the charge; three attacks then fill
    // it again.
    if (attacks == _projectileSwitchActivationAttacks) projectilesSwitch->SetIsActive(true);
    // A float step, as in the turn-based battle: three thirds make a full charge.
    if (attacks > 1)
      projectilesSwitch->SetProgress(projectilesSwitch->Progress() +
                                     1.0f / static_cast<float>(_fullProjectileChargeAttacks));
  }
  _battleController.OnAttackEndedEvent.Raise();
}

void SniperBossBattleFlowController::OnBossDead() {
  if (auto* outcome = GameStateControler()) outcome->TryWin();
}

void SniperBossBattleFlowController::GiveBossTurn() {
  fortfire::Boss* boss = Boss();
  // Checked anew at each turn, because the boss may fall or the game stop during the pause. A
  // refusal ends the boss's cycle, since the next pause starts from the end of an attack.
  if (!boss || boss->IsDefeat() || !IsPlaying()) return;
  boss->SetIsCanAttack(true);
}

void SniperBossBattleFlowController::OnBossStartAttack() {
  if (fortfire::Boss* boss = Boss()) boss->SetIsCanAttack(false);
}

void SniperBossBattleFlowController::OnBossEndAttack() {
  // A breath between the boss's attacks, drawn like the allies' waits after the turn pause.
  const Range& delays = _battleController.BossFightFortressAttackDelay();
  // With a turn pause of 1 second and delays from 2 to 4, the boss waits between 3 and 5 seconds.
  const float pause = _battleController.FortressAttackDelay() +
                      platform::Random::Shared().Range(delays.MinValue(), delays.MaxValue());
  _battleController.StartAsync(BossPauseRoutine(pause));
}

platform::Routine SniperBossBattleFlowController::BossPauseRoutine(float seconds) {
  co_await platform::WaitForSeconds(seconds);
  GiveBossTurn();
}

// The Ref is taken by value so that the coroutine keeps its own copy across its waits.
platform::Routine SniperBossBattleFlowController::MakeFortressAttack(platform::Ref<fortfire::Fortress> fortress) {
  while (true) {
    // Looked up again on each pass, since the ally may be destroyed while the routine waits.
    // Leaving the loop is final for this routine: it does not resume if play goes on later.
    auto* ally = fortress.Get();
    if (!IsPlaying() || !ally || ally->IsDefeat()) co_return;
    // Granted before the wait, so allies may fire as soon as the battle starts.
    ally->SetIsCanAttack(true);
    const Range& delays = _battleController.BossFightFortressAttackDelay();
    // A draw of 2.9 waits 2 seconds, and a draw of 0.6 becomes 0 and waits one frame. Without that
    // frame the loop would spin without ever giving up control.
    const int seconds = AlliedWaitSeconds(platform::Random::Shared().Range(delays.MinValue(), delays.MaxValue()));
    // A draw below a second truncates to no wait at all: the loop still gives up the frame.
    if (seconds <= 0)
      co_await platform::NextFrame();
    else
      co_await platform::WaitForSeconds(static_cast<float>(seconds));
  }
}

}  // namespace fortfire
