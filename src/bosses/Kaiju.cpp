/*
 * Runs the monster's battle: its health and death, its blows against towers and its throws at the
 * target. The Begin and End methods start and stop routines that do the waiting, while clip events
 * call Hit, PickUp and Throw; without an animator the code calls these itself. A throw passes from
 * BeginFarAttack through StartLongAttack, PickUp and Throw to WaitAttacksEndRoutine, with
 * _throwPending covering the time up to the release and _isAttacks the flight. StartAttack picks
 * the tower for the melee side, and MeleeAttackRoutine strikes until it falls, then leaves
 * _towerFallen to be collected by TakeTowerFallen.
 */
#include "bosses/Kaiju.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ballistics/Projectile.h"
#include "ballistics/ProjectileData.h"
#include "ballistics/TrajectoryCalculator.h"
#include "bosses/CharacterMovement.h"
#include "bosses/KaijuAnimationHandler.h"
#include "bosses/KaijuProjectile.h"
#include "bosses/KaijuStatesController.h"
#include "contracts/IArmedUnit.h"
#include "contracts/IFortress.h"
#include "contracts/IGameState.h"
#include "contracts/IShaker.h"
#include "contracts/ITarget.h"
#include "damage/DamagableEnvironment.h"
#include "damage/Live.h"
#include "damage/RagdollController.h"
#include "effects/Extensions.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/data/DataError.h"
#include "platform/data/Reflect.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/math/MathUtils.h"
#include "platform/physics/CharacterController.h"
#include "platform/pool/ObjectPool.h"
#include "platform/random/Random.h"
#include "platform/routine/Time.h"

namespace fortfire {

PLATFORM_COMPONENT(Kaiju);

void FarAttack::Describe(platform::Reflect<FarAttack>& r) {
  r.Field("_projectileModel", &FarAttack::_projectileModel);
  r.Field("_projectileData", &FarAttack::_projectileData);
  r.Field("_projectileSpawnPoint", &FarAttack::_projectileSpawnPoint);
  r.Field("_angle", &FarAttack::_angle);
  r.Field("_animationNumber", &FarAttack::_animationNumber);
}

// Gives the origin when the launch point does not resolve; ValidateData refuses an attack that
// names none.
platform::Vector3 FarAttack::ProjectileSpawnPoint() const {
  auto* point = _projectileSpawnPoint.Get();
  return point ? point->position() : platform::Vector3(0.0f);
}

void Kaiju::Describe(platform::Reflect<Kaiju>& r) {
  r.Field("_maxHealth", &Kaiju::_maxHealth);
  r.Field("_damage", &Kaiju::_damage);
  r.Field("_attackDistance", &Kaiju::_attackDistance);
  r.Field("_attackDelay", &Kaiju::_attackDelay);
  r.Field("_farAttackDelay", &Kaiju::_farAttackDelay);
  r.Field("_farAttackAimDistance", &Kaiju::_farAttackAimDistance);
  r.Field("_attackDistanceInterval", &Kaiju::_attackDistanceInterval);
  r.Field("_throwMissInterval", &Kaiju::_throwMissInterval);
  r.Field("_advanceDistance", &Kaiju::_advanceDistance);
  r.Field("_hitLayers", &Kaiju::_hitLayers);
  r.Field("_farAttacks", &Kaiju::_farAttacks);
  r.Field("_projectileColor", &Kaiju::_projectileColor);
  r.Field("_targetTowers", &Kaiju::_targetTowers);
  r.Inject(&Kaiju::_objectPooler, "_objectPooler");
  r.Inject(&Kaiju::_container, "_container");
  r.Property("Health", &Kaiju::Health);
  r.Property("MaxHealth", &Kaiju::MaxHealth);
  r.Property("IsDead", &Kaiju::IsDead);
  r.Property("IsAttacks", &Kaiju::IsAttacks);
  r.Property("IsCanAttack", &Kaiju::IsCanAttack);
  r.Property("State", &Kaiju::StateName);
  r.Property("TowersStanding", &Kaiju::TowersStanding);
}

// Throws at the first bad field, naming the object and the field's path, so later code can use
// these values without checking them again.
void Kaiju::ValidateData() const {
  auto fail = [this](const std::string& field, const std::string& what) {
    throw platform::DataError(gameObject().Path(), "/components/Kaiju/" + field,
                              "Kaiju of \"" + gameObject().Path() + "\": " + field + " " + what);
  };
  if (_maxHealth <= 0) fail("_maxHealth", "must be above 0");
  if (_damage < 0) fail("_damage", "must be 0 or more");
  // The loop below negates the comparison so that NaN is refused along with negative values.
  const std::pair<const char*, float> spans[] = {{"_attackDistance", _attackDistance},
                                                 {"_attackDelay", _attackDelay},
                                                 {"_farAttackDelay", _farAttackDelay},
                                                 {"_farAttackAimDistance", _farAttackAimDistance}};
  for (auto& [field, value] : spans)
    if (!(value >= 0.0f) || !std::isfinite(value)) fail(field, "must be a number, 0 or more");
  // Throw passes these two to std::clamp, which needs its lower bound to be no greater than its
  // upper one.
  if (!(_attackDistanceInterval.MinValue() > 0.0f) ||
      _attackDistanceInterval.MaxValue() < _attackDistanceInterval.MinValue())
    fail("_attackDistanceInterval", "must be an interval of distances above 0");
  for (size_t i = 0; i < _farAttacks.size(); ++i) {
    const std::string at = "_farAttacks/" + std::to_string(i);
    if (!_farAttacks[i].ProjectileData()) fail(at + "/_projectileData", "must name a projectile kind");
    if (!_farAttacks[i].HasProjectileSpawnPoint()) fail(at + "/_projectileSpawnPoint", "must name the launch point");
    const float angle = _farAttacks[i].Angle();
    // Both ends are excluded: a throw straight up covers no ground, and a level one cannot come
    // down again at the height it left.
    if (!(angle > 0.0f && angle < 90.0f)) fail(at + "/_angle", "must be an elevation between 0 and 90 degrees");
  }
}

void Kaiju::Awake() {
  NPC::Awake();
  // Comes before the lookups and the subscription, so a monster with bad data never joins the
  // battle.
  ValidateData();
  _statesController = GetComponent<KaijuStatesController>();
  _animationHandler = GetComponent<KaijuAnimationHandler>();
  _ragdollController = GetComponent<fortfire::RagdollController>();
  if (_container) _gameState = _container->TryResolve<IGameState>();
  // The monster goes for the towers as soon as the battle starts, and back to them after every
  // throw.
  if (auto* gameState = _gameState.Get())
    gameState->OnGameStartedEvent.Subscribe(*this, [this] {
      // Remembered for SetIsCanAttack: the end of a turn sends the monster back to its towers only
      // once the battle has begun.
      _inBattle = true;
      StartAttack();
    });
}

void Kaiju::Start() {
  for (auto& attack : _farAttacks)
    if (auto* model = attack.ProjectileModel()) model->SetActive(false);
  // Health is still 0 here while _isDead is false, so this counts as a change and raises
  // OnHealthChangedEvent with the full value.
  SetHealth(_maxHealth);
}

// --- health ---

void Kaiju::SetHealth(int value) {
  value = std::clamp(value, 0, _maxHealth);
  if (value == _health) return;
  // Stored before any event, so listeners read the new health. On a fatal hit the defeat and death
  // events are raised first and OnHealthChangedEvent last.
  _health = value;
  SetIsDead(_health == 0);
  OnHealthChangedEvent.Raise();
}

void Kaiju::SetIsDead(bool value) {
  if (value == _isDead) return;
  _isDead = value;
  if (!value) return;
  // Drops a throw whose clip is still playing, so that a late PickUp or Throw event does nothing.
  // The dead state is set before the events, so listeners find the monster already in it.
  _throwPending = false;
  if (auto* states = _statesController.Get()) states->SetStateDead();
  OnDefeatEvent.Raise();
  OnDeadEvent.Raise();
}

bool Kaiju::TryTakeDamage(Projectile* projectile, int damage) {
  // A call without a projectile is refused, since the side that fired is read from it.
  if (_isDead || !projectile) return false;
  // The player's side hurts it: the player's own shots and those of the fortresses fighting
  // beside the player.
  const FractionSide side = projectile->Fraction();
  if (side != FractionSide::PlayerFortress && side != FractionSide::PlayerHelperFortress) return false;
  SetHealth(_health - damage);
  if (auto* animation = _animationHandler.Get()) animation->PlayDamageAnimation();
  return true;
}

void Kaiju::Die() {
  if (auto* ragdoll = _ragdollController.Get()) ragdoll->EnableRagdoll();
  // The bones fall where they are; the walking capsule would only hold them up.
  if (auto* movement = Movement())
    if (auto* controller = movement->CharacterController()) controller->SetEnabled(false);
}

std::string Kaiju::StateName() const {
  auto* states = _statesController.Get();
  return states ? states->CurrentStateName() : "";
}

// --- the battle side ---

bool Kaiju::IsCanAttack() const {
  // With a delay of 2 s, a blow at 10 s allows the next from 12 s. _lastAttackTime starts at -100,
  // so the first blow need not wait out a usual delay.
  return !_isDead && _targetTower && platform::Time::time() >= _lastAttackTime + _attackDelay;
}

void Kaiju::SetIsCanAttack(bool value) {
  _isCanAttack = value;
  // A fallen monster keeps lying: no state may take it out of its death.
  if (_isDead) return;
  auto* states = _statesController.Get();
  if (!states) return;
  if (value) {
    states->SetStateFarAttack();
    return;
  }
  // The reset comes first, so that the walk StartAttack may choose is the state that remains.
  states->ResetState();
  if (_inBattle) StartAttack();
}

void Kaiju::SetIsAttacks(bool value) {
  _isAttacks = value;
  if (value)
    OnStartAttackEvent.Raise();
  else
    OnEndAttackEvent.Raise();
}

std::vector<Projectile*> Kaiju::LaunchedProjectiles() const {
  std::vector<Projectile*> out;
  // A reference that no longer resolves is passed over, so the result can be shorter than the
  // list.
  for (auto& p : _launchedProjectiles)
    if (auto* projectile = p.Get()) out.push_back(projectile);
  return out;
}

// --- the melee cycle ---

DamagableEnvironment* Kaiju::TryGetNearestAiveTower() const {
  DamagableEnvironment* nearest = nullptr;
  float best = std::numeric_limits<float>::infinity();
  const platform::Vector3 here = transform().position();
  for (auto& t : _targetTowers) {
    auto* tower = t.Get();
    // A tower that is gone, has no Live or is dead does not count as standing; TowersStanding uses
    // the same test.
    if (!tower || !tower->Live() || tower->Live()->IsDead()) continue;
    const float d = glm::distance(here, tower->transform().position());
    // Strictly nearer, so of two towers equally far away the one listed first wins.
    if (d < best) {
      best = d;
      nearest = tower;
    }
  }
  return nearest;
}

int Kaiju::TowersStanding() const {
  int standing = 0;
  for (auto& t : _targetTowers)
    if (auto* tower = t.Get(); tower && tower->Live() && !tower->Live()->IsDead()) ++standing;
  return standing;
}

void Kaiju::StartAttack() {
  if (_isDead) return;
  // With no tower standing this clears _targetTower, which makes IsCanAttack false and turns
  // Destination towards the target.
  _targetTower = TryGetNearestAiveTower();
  auto* states = _statesController.Get();
  if (!states) return;
  if (_targetTower) {
    states->SetStateMoveToTower();
    return;
  }
  // The city is flattened: it turns on the fortress and walks up to it.
  if (_advanceDistance > 0.0f && _target && DistanceToTarget() > _advanceDistance + _attackDistance)
    states->SetStateMoveToTower();
}

float Kaiju::DistanceToTarget() const {
  ITarget* target = _target.Get();
  // Infinity stands for having no target; Destination checks for it before using the distance.
  if (!target) return std::numeric_limits<float>::infinity();
  const platform::Vector3 here = transform().position();
  const platform::Vector3 there = target->Position();
  return glm::length(platform::Vector3(there.x - here.x, 0.0f, there.z - here.z));
}

platform::Vector3 Kaiju::Destination() const {
  if (auto* tower = _targetTower.Get()) return tower->transform().position();
  const platform::Vector3 here = transform().position();
  ITarget* target = _target.Get();
  const float distance = DistanceToTarget();
  // Returning here when already close enough also keeps the division below from meeting a zero
  // distance, since _advanceDistance would then be at least as large in the default case of 0.
  if (!target || !std::isfinite(distance) || distance <= _advanceDistance) return here;
  const platform::Vector3 there = target->Position();
  const platform::Vector3 flat(there.x - here.x, 0.0f, there.z - here.z);
  // Covers only the part of the line beyond _advanceDistance: at 50 units with an advance distance
  // of 30 the factor is 20 / 50 = 0.4, so the point lies 20 units ahead. The height stays the
  // monster's own.
  return here + flat * ((distance - _advanceDistance) / distance);
}

void Kaiju::TryAttack() {
  if (!IsCanAttack()) return;
  // The delay counts from the start of the swing, not from the moment the clip lands the blow
  // through Hit.
  _lastAttackTime = platform::Time::time();
  if (auto* animation = _animationHandler.Get(); animation && animation->Animator())
    animation->PlayAttackAnimation();
  else
    Hit();  // no clip to land the blow: it lands at once
}

bool Kaiju::TakeTowerFallen() {
  // Reading clears the flag, so one fall is reported once.
  const bool fallen = _towerFallen;
  _towerFallen = false;
  return fallen;
}

void Kaiju::BeginMeleeAttack() {
  // Clears a fall left over from an earlier fight, which would otherwise end this one at once.
  _towerFallen = false;
  _meleeAttackRoutine = StartRoutine(MeleeAttackRoutine());
}

void Kaiju::EndMeleeAttack() {
  if (_meleeAttackRoutine) StopRoutine(_meleeAttackRoutine);
  _meleeAttackRoutine = {};
}

platform::Routine Kaiju::MeleeAttackRoutine() {
  while (true) {
    // A blow asked for too early is dropped, and the loop still waits a full delay. With a delay
    // of 2 s, a last blow at 10 s and a start at 11 s, the first new blow comes at 13 s.
    TryAttack();
    co_await platform::WaitForSeconds(_attackDelay);
    if (_isDead) break;
    auto* tower = _targetTower.Get();
    if (!tower || !tower->Live() || tower->Live()->IsDead()) {
      // The state machine walks on to the next tower on its next step: a routine cannot end its
      // own state.
      _towerFallen = true;
      break;
    }
  }
  // The routine is ending by itself, so its handle is dropped and EndMeleeAttack has nothing to
  // stop.
  _meleeAttackRoutine = {};
}

void Kaiju::Hit() {
  if (_isDead) return;
  auto* tower = _targetTower.Get();
  // No projectile stands behind a melee blow, hence the null. The camera shakes even when the
  // tower is already gone.
  if (tower && tower->Live()) tower->Live()->TryTakeDamage(nullptr, _damage);
  ShakeCamera(true);
}

void Kaiju::ShakeCamera(bool heavy) const {
  auto* shaker = _container ? _container->TryResolve<IShaker>() : nullptr;
  if (!shaker) return;
  if (heavy)
    shaker->ShakeHeavy();
  else
    shaker->ShakeMedium();
}

// --- the throw ---

void Kaiju::BeginFarAttack() {
  // Restarts the delay if one is already running, so two routines never lead to two throws.
  if (_farAttackRoutine) StopRoutine(_farAttackRoutine);
  _farAttackRoutine = StartRoutine(FarAttackRoutine());
}

void Kaiju::EndFarAttack() {
  if (_farAttackRoutine) StopRoutine(_farAttackRoutine);
  _farAttackRoutine = {};
}

platform::Routine Kaiju::FarAttackRoutine() {
  co_await platform::WaitForSeconds(_farAttackDelay);
  // Forgotten before the throw begins: the throw may end this state, and with it this routine.
  _farAttackRoutine = {};
  StartLongAttack();
}

void Kaiju::StartLongAttack() {
  // One throw at a time: refused while a clip has yet to release its projectile and while the last
  // attack has not ended.
  if (_isDead || _throwPending || _isAttacks) return;
  if (_farAttacks.empty()) {
    SkipThrow("has no far attacks");
    return;
  }
  // The index is used directly, so this relies on Range leaving out its upper bound: with three
  // attacks it must give 0, 1 or 2.
  const int index = platform::Random::Shared().Range(0, static_cast<int>(_farAttacks.size()));
  // Points into _farAttacks, so the vector must not be resized while a throw is under way.
  _currentFarAttack = &_farAttacks[static_cast<size_t>(index)];
  // Must be set before the clip plays or PickUp is called, because PickUp and Throw both return at
  // once without it.
  _throwPending = true;
  auto* animation = _animationHandler.Get();
  if (animation && animation->Animator()) {
    animation->PlayFarAttackAnimation(_currentFarAttack->AnimationNumber());
    return;
  }
  // Without a clip to raise them, the pick-up and the throw follow at once.
  PickUp();
  Throw();
}

void Kaiju::PickUp() {
  if (_isDead || !_throwPending || !_currentFarAttack) return;
  if (auto* model = _currentFarAttack->ProjectileModel()) model->SetActive(true);
}

void Kaiju::SkipThrow(const char* why) {
  platform::Log::Warning("[Kaiju] {0} {1}: the throw is skipped", gameObject().name(), why);
  // Both events are raised in order and _isAttacks ends false, so the next StartLongAttack is not
  // refused.
  SetIsAttacks(true);
  SetIsAttacks(false);
}

Projectile* Kaiju::TakeProjectile(const FarAttack& attack) {
  platform::ObjectPool* pool = _objectPooler.Get();
  if (!pool) return nullptr;
  platform::GameObject* object = pool->Get(attack.ProjectileData()->PoolName(), attack.ProjectileSpawnPoint());
  if (!object) return nullptr;
  auto* projectile = object->GetComponent<Projectile>();
  // An object without a Projectile goes back to the pool, which would otherwise be one short. The
  // caller gets null, as it does when there is no pool or no object.
  if (!projectile) pool->Release(*object);
  return projectile;
}

// Redirects a throw that would land close to the target at the fortress unit nearest to that spot.
// It reads _attackTrajectory, so Throw must have filled it first.
void Kaiju::CorrectAim(const platform::Vector3& source, const platform::Vector3& targetPosition) {
  const platform::Vector3 hit = _attackTrajectory->Hit().point;
  // Takes x and y from the target and only z from the hit, so the distance below is the miss along
  // z alone. With the target at z 40 and a limit of 3, a hit at z 38 is redirected and one at z 36
  // is left as it is.
  const platform::Vector3 alongTarget(targetPosition.x, targetPosition.y, hit.z);
  if (glm::distance(alongTarget, targetPosition) > _farAttackAimDistance) return;
  auto* fortress = dynamic_cast<IFortress*>(_target.Get());
  if (!fortress) return;
  IArmedUnit* nearest = nullptr;
  float best = std::numeric_limits<float>::infinity();
  for (auto* unit : fortress->ArmedUnits()) {
    const float d = glm::distance(unit->UnitObject().transform().position(), alongTarget);
    if (d < best) {
      best = d;
      nearest = unit;
    }
  }
  // A fortress with no unit left has been beaten already: the throw flies as it was.
  if (!nearest) return;
  // Aims one unit above the position of the unit's object.
  const platform::Vector3 aim = nearest->UnitObject().transform().position() + platform::Vector3(0, 1, 0);
  _attackTrajectory = TrajectoryCalculator::GetTrajectoryToPoint(source, aim, 0.0f, _hitLayers);
  platform::Log::Debug("Boss Aiming: {0}", nearest->UnitObject().name());
}

void Kaiju::Throw() {
  if (_isDead || !_throwPending) return;
  // Cleared before anything can return, so a second Throw event from the same clip launches
  // nothing.
  _throwPending = false;
  const FarAttack* attack = _currentFarAttack;
  if (!attack) return;
  // The held model is hidden here because the pooled projectile takes its place.
  if (auto* model = attack->ProjectileModel()) model->SetActive(false);
  ITarget* target = _target.Get();
  if (!target) {
    SkipThrow("has no target");
    return;
  }
  const platform::Vector3 source = attack->ProjectileSpawnPoint();
  const float angle = attack->Angle();
  const platform::Vector3 targetPosition = target->Position();
  const platform::Vector3 toTarget = targetPosition - source;
  // A target at the launch point gives no direction to normalize, so the monster's facing is used.
  // The same fallback serves below when the target is straight above or beneath.
  const platform::Vector3 u = glm::length(toTarget) > 1e-6f ? glm::normalize(toTarget) : transform().forward();
  platform::Vector3 flat(u.x, 0.0f, u.z);
  if (glm::length(flat) < 1e-6f) flat = transform().forward();
  // The throw is sized along the line to the target, not along the monster's facing: after a
  // tower it faces the tower. It lands about the target, within the monster's reach.
  const platform::Vector3 here = transform().position();
  const float toTargetOnGround =
      glm::length(platform::Vector3(targetPosition.x - here.x, 0.0f, targetPosition.z - here.z));
  // With an interval of 30 to 40, a target 35 units away and a miss of -2 give 33; a target at 50
  // gives 40 and one at 20 gives 30.
  const float distance = std::clamp(toTargetOnGround + _throwMissInterval.RandomValue(),
                                    _attackDistanceInterval.MinValue(), _attackDistanceInterval.MaxValue());
  platform::Vector3 landing = here + glm::normalize(flat) * distance;
  landing.y = targetPosition.y;
  const float power = TrajectoryCalculator::GetShootPowerToPoint(source, landing, angle);
  // Tilts the horizontal heading up by the attack's angle, the same angle the power was worked out
  // for.
  const platform::Vector3 direction = platform::AngleAxis(angle, Extensions::GetRight(flat)) * flat;
  _attackTrajectory.emplace(source, direction, power, _hitLayers, TrajectoryCalculator::POINTS_COUNT,
                            TrajectoryCalculator::STEP);
  // May replace the trajectory, so the launch below takes its direction and speed from
  // _attackTrajectory and not from the values computed above.
  CorrectAim(source, targetPosition);

  Projectile* projectile = TakeProjectile(*attack);
  if (!projectile) {
    SkipThrow("got no projectile from its pool");
    return;
  }
  projectile->transform().SetPosition(source);
  if (auto* look = projectile->GetComponent<KaijuProjectile>()) look->SetColor(_projectileColor);
  projectile->Initialize(attack->ProjectileData(), FractionSide::Boss);
  projectile->Launch(_attackTrajectory->Direction(), _attackTrajectory->Speed());
  _launchedProjectiles.emplace_back(projectile);
  // Raised before the wait starts, so the start of the attack is announced ahead of its end. The
  // wait itself starts after Launch because it ends as soon as no listed projectile is flying.
  SetIsAttacks(true);
  StartRoutine(WaitAttacksEndRoutine());
}

platform::Routine Kaiju::WaitAttacksEndRoutine() {
  // A projectile whose reference no longer resolves counts as landed, so one that vanishes cannot
  // hold up the turn. No handle is kept for this routine, so EndFarAttack stops the delay before a
  // throw but not this wait.
  co_await platform::WaitWhile([this] {
    for (auto& p : _launchedProjectiles)
      if (auto* projectile = p.Get(); projectile && projectile->IsFlying()) return true;
    return false;
  });
  // Emptied before the end is announced, so listeners no longer find the landed projectiles in
  // LaunchedProjectiles.
  _launchedProjectiles.clear();
  SetIsAttacks(false);
}

}  // namespace fortfire
