/*
 * Chooses one of two battle flows by the level's type, ties it to the game-state events and then
 * serves it with tuning values, counters and camera helpers. Awake checks the tuning, builds both
 * flows and subscribes the chosen one; Start lets that flow prepare, and the menu and game-started
 * events later drive its other two steps. The flows hold a reference back to this host and run
 * their routines and subscriptions on it, while the host owns them. With no level loaded no flow
 * is chosen, and Start then does nothing.
 */
#include "battle/BattleFlowController.h"

#include <algorithm>
#include <limits>

#include "ballistics/Projectile.h"
#include "battle/ProjectilesSwitch.h"
#include "battle/BossHolder.h"
#include "battle/DefaultBattleFlowController.h"
#include "battle/FortressesHolder.h"
#include "battle/SniperBossBattleFlowController.h"
#include "fortress/Fortress.h"
#include "contracts/ICurrentLevel.h"
#include "contracts/IGameState.h"
#include "platform/core/GameObject.h"
#include "platform/data/DataError.h"
#include "platform/data/Reflect.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "battle/IProgressDisplay.h"

namespace fortfire {

PLATFORM_COMPONENT(BattleFlowController);

// ValidateData repeats the names of the delay fields in its error paths, so renaming a field here
// means renaming it there as well.
void BattleFlowController::Describe(platform::Reflect<BattleFlowController>& r) {
  r.Field("_fortressAttackDelay", &BattleFlowController::_fortressAttackDelay);
  r.Field("_bossFightFortressAttackDelay", &BattleFlowController::_bossFightFortressAttackDelay);
  r.Field("_cutsceneDuration", &BattleFlowController::_cutsceneDuration);
  r.Field("_cutsceneDelay", &BattleFlowController::_cutsceneDelay);
  r.Field("_endBattleDelay", &BattleFlowController::_endBattleDelay);
  r.Inject(&BattleFlowController::_gameStateController, "_gameStateController");
  r.Inject(&BattleFlowController::_gameOutcome, "_gameOutcome");
  r.Inject(&BattleFlowController::_levelsManager, "_levelsManager");
  r.Inject(&BattleFlowController::_fortressesHolder, "_fortressesHolder");
  r.Inject(&BattleFlowController::_bossHolder, "_bossHolder");
  r.Inject(&BattleFlowController::_projectilesSwitch, "_projectilesSwitch");
  r.Inject(&BattleFlowController::_progressDisplay, "_progressDisplay");
  r.Inject(&BattleFlowController::_container, "_container");
  r.Property("Progress", &BattleFlowController::Progress);
  r.Property("AttacksNumber", &BattleFlowController::AttacksNumber);
  r.Property("AttackingSide", &BattleFlowController::AttackingSide);
}

// Both are defaulted here and not in the header, because the header only forward-declares the type
// its unique_ptr members own, and destroying them needs the complete type.
BattleFlowController::BattleFlowController() = default;
BattleFlowController::~BattleFlowController() = default;

// Throws a DataError for the first bad value, naming the object and the field. Awake calls it
// before anything is built or subscribed, so bad tuning stops the battle's setup at once.
void BattleFlowController::ValidateData() const {
  auto fail = [this](const char* field, const std::string& what) {
    const std::string message = "BattleFlowController of \"" + gameObject().Path() + "\": " + field + " " + what;
    throw platform::DataError(gameObject().Path(), std::string("/components/BattleFlowController/") + field, message);
  };
  const std::pair<const char*, float> delays[] = {{"_fortressAttackDelay", _fortressAttackDelay},
                                                  {"_cutsceneDuration", _cutsceneDuration},
                                                  {"_cutsceneDelay", _cutsceneDelay},
                                                  {"_endBattleDelay", _endBattleDelay}};
  // Written as a negated comparison so that NaN, which compares false with everything, is rejected
  // too; isfinite then catches infinity. Zero passes and means no pause.
  for (auto& [field, value] : delays)
    if (!(value >= 0.0f) || !std::isfinite(value)) fail(field, "must be a number of seconds, 0 or more");
  // Equal ends are allowed: 1 to 1 passes, while 2 to 1 or -1 to 1 fails.
  if (_bossFightFortressAttackDelay.MinValue() < 0.0f ||
      _bossFightFortressAttackDelay.MaxValue() < _bossFightFortressAttackDelay.MinValue())
    fail("_bossFightFortressAttackDelay", "must be an interval of seconds from 0 up");
}

void BattleFlowController::Awake() {
  ValidateData();
  // The camera is optional. When none resolves the pointer stays null, and the follow helpers
  // return early.
  if (_container) _camera = _container->TryResolve<IBattleCamera>();
  _defaultBattleFlowController = std::make_unique<DefaultBattleFlowController>(*this);
  _sniperBossBattleFlowController = std::make_unique<SniperBossBattleFlowController>(*this);
  ILevel* level = _levelsManager ? _levelsManager->CurrentLevel() : nullptr;
  if (!level) {
    platform::Log::Warning("[BattleFlow] no level is loaded: no battle");
    return;
  }
  // Only the bonus boss fight gets the sniper flow. Every other type goes to the default flow,
  // which itself tells fortress levels from boss levels.
  if (level->Type() == LevelType::BonusBossFight) {
    _currentDefinition = _sniperBossBattleFlowController.get();
  } else {
    _currentDefinition = _defaultBattleFlowController.get();
  }
  // Without a game state the chosen flow stays set, so Start still prepares it, but neither the
  // ready framing nor the battle is triggered from here.
  if (!_currentDefinition || !_gameStateController) return;
  _gameStateController->OnMenuStateEvent.Subscribe(*this, [this] { _currentDefinition->SetPlayerReadyState(); });
  _gameStateController->OnGameStartedEvent.Subscribe(*this, [this] { _currentDefinition->StartBattle(); });
}

// Preparation waits for Start because the sides enter their holders in the installers' own Awake,
// and the flow looks them up there.
void BattleFlowController::Start() {
  if (_currentDefinition) _currentDefinition->Start();
}

std::string BattleFlowController::AttackingSide() const {
  return _currentDefinition ? _currentDefinition->AttackingSideName() : "";
}

// Scans once, starting from infinity so that the first non-null projectile is taken. Distances of
// 5, 3 and 3 give the second projectile; an empty list or one of nulls gives null.
Projectile* BattleFlowController::NearestProjectile(const std::vector<Projectile*>& projectiles,
                                                    const platform::Vector3& targetPosition) {
  Projectile* nearest = nullptr;
  float best = std::numeric_limits<float>::infinity();
  // A strict comparison keeps the earlier of two projectiles at the same distance.
  for (auto* projectile : projectiles) {
    if (!projectile) continue;
    const float d = glm::distance(projectile->transform().position(), targetPosition);
    if (d < best) {
      best = d;
      nearest = projectile;
    }
  }
  return nearest;
}

// The target position only selects the projectile; the camera is given no target to go with it.
void BattleFlowController::FollowCameraToProjectiles(Fortress& fortress, const platform::Vector3& targetPosition,
                                                     BattleCameraShot state) {
  if (!_camera) return;
  // An attack that launched nothing (every unit out of ammunition or the shot refused) has
  // nothing to follow.
  if (auto* projectile = NearestProjectile(fortress.LaunchedProjectiles(), targetPosition))
    _camera->FollowProjectile(*projectile, nullptr, state);
}

// Unlike the fortress variant, this measures from the target itself and hands it to the camera, so
// without a target the camera is left as it was.
void BattleFlowController::FollowCameraToAttackingProjectiles(IPlayingCharacter& attacking, ITarget* target,
                                                              BattleCameraShot state) {
  if (!_camera || !target) return;
  if (auto* projectile = NearestProjectile(attacking.LaunchedProjectiles(), target->Position()))
    _camera->FollowProjectile(*projectile, target, state);
}

}  // namespace fortfire
