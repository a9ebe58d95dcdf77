/*
 * Holds the fighting logic that unit kinds share: health from data, timed volleys, launched shots
 * and parts that break off. An attack runs one routine per current weapon, and each shot goes from
 * a random trajectory through Shoot into _launchedProjectiles. ShootingAttackRoutine watches that
 * list and the _volleysFiring counter, and calls OnAttackEnd once no volley is firing and no shot
 * is flying. Damage and death arrive as events from Live, subscribed in Awake, and shed detachable
 * parts.
 */
#include "fortress/Unit.h"

#include <algorithm>

#include "ballistics/Projectile.h"
#include "ballistics/ProjectileData.h"
#include "ballistics/TrajectoryCalculator.h"
#include "damage/DetachablePart.h"
#include "damage/Live.h"
#include "contracts/IShaker.h"
#include "fortress/UnitAnimationHandler.h"
#include "fortress/UnitData.h"
#include "fortress/UnitStatesController.h"
#include "fortress/Weapon.h"
#include "platform/core/GameObject.h"
#include "platform/data/Reflect.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/pool/ObjectPool.h"
#include "platform/random/Random.h"
#include "services/SoundPlayer.h"

namespace fortfire {

void Unit::Describe(platform::Reflect<Unit>& r) {
  r.Field("_defaultData", &Unit::_defaultData);
  r.Field("_weapons", &Unit::_weapons);
  r.Field("_shootAngleError", &Unit::_shootAngleError);
  r.Field("_hitLayers", &Unit::_hitLayers);
  r.Field("_dragDuration", &Unit::_dragDuration);
  r.Field("_partsFlyAwayForce", &Unit::_partsFlyAwayForce);
  r.Field("_healthOverride", &Unit::_healthOverride);
  r.Field("_debug", &Unit::_debug);
  r.Inject(&Unit::_container, "_container");
  r.Inject(&Unit::_objectPooler, "_objectPooler");
  r.Property("IsAttacks", &Unit::IsAttacks);
  r.Property("NukeMode", &Unit::NukeMode);
}

void Unit::Awake() {
  _live = GetComponent<fortfire::Live>();
  _statesController = GetComponent<UnitStatesController>();
  _animationHandler = GetComponent<UnitAnimationHandler>();
  _launchedProjectiles.clear();
  _collider = GetComponent<platform::Collider>();
  _soundPlayer = GetComponent<SoundPlayer>();
  if (!_live) platform::Log::Warning("[Unit] {0} has no Live and cannot be hurt", gameObject().Path());
  // Relies on _live being resolved above: without it SetData stores the kind but sets no health.
  if (_defaultData) SetData(_defaultData);
  if (auto* live = _live.Get()) {
    live->OnDamageTakenEvent.Subscribe(this, &Unit::OnDamageTaken);
    live->OnDeadEvent.Subscribe(this, &Unit::OnDead);
  }
  _detachableParts.clear();
  // Parts that do not auto-detach stay out of the list, so neither hits nor death shed them from
  // here.
  for (auto* part : GetComponentsInChildren<DetachablePart>())
    if (part->AutoDetach()) _detachableParts.emplace_back(part);
  // The parts sit on the body, so their colliders would otherwise push against the unit's own.
  if (auto* own = _collider.Get())
    for (auto& part : _detachableParts)
      for (auto& c : part->Colliders())
        if (c) platform::Physics::IgnoreCollision(*own, *c, true);
  // Starts as a copy, so SetCurrentWeapons can swap the active set while _weapons keeps the
  // default one.
  _currentWeapons = _weapons;
}

// A positive override beats the kind's health: an override of 250 on a kind with 100 gives 250,
// while 0 gives 100. Null clears the kind and leaves health as it was.
void Unit::SetData(const UnitData* data) {
  _data = data;
  if (!data) return;
  auto* live = _live.Get();
  if (!live) return;
  live->SetMaxHealth(_healthOverride > 0 ? _healthOverride : data->MaxHealth());
  live->ResetHealth();
}

void Unit::SetAimDirection(const platform::Vector3& direction) {
  // Stored before Aim runs, so that a kind's Aim can read the new direction.
  _aimDirection = direction;
  Aim();
}

void Unit::SetNukeMode(bool value) {
  // Setting the same value again runs no hook and raises no event. On a change the flag is set
  // first, so the hooks and then the listeners see the new mode.
  if (value == _nukeMode) return;
  _nukeMode = value;
  if (value) {
    OnStartNukeMode();
  } else {
    OnStopNukeMode();
  }
  OnNukeModeChanged();
  OnNukeModeChangedEvent.Raise();
}

// Adds up the data's volleys, so volleys of 3 and 5 shots give 8. A special projectile, which cuts
// each volley to one shot, is not taken into account.
int Unit::ShootsCount() const {
  if (!_data) return 0;
  int sum = 0;
  for (auto& volley : _data->Volleys()) sum += volley.ShootsCount();
  return sum;
}

std::vector<Weapon*> Unit::DefaultWeapons() const {
  std::vector<Weapon*> out;
  for (auto& w : _weapons)
    if (w) out.push_back(w.Get());
  return out;
}

// Dead references are dropped, so positions here can differ from the slots of _currentWeapons.
// Volleys are matched by slot, not by position in this result.
std::vector<Weapon*> Unit::CurrentWeapons() const {
  std::vector<Weapon*> out;
  for (auto& w : _currentWeapons)
    if (w) out.push_back(w.Get());
  return out;
}

std::vector<Projectile*> Unit::LaunchedProjectiles() const {
  std::vector<Projectile*> out;
  for (auto& p : _launchedProjectiles)
    if (p) out.push_back(p.Get());
  return out;
}

// Does nothing by default; a kind that fires overrides it and can run ShootingAttackRoutine.
void Unit::StartAttack(std::vector<platform::Vector3> points, float angle, float radius) {}

bool Unit::AnyLaunchedFlying() const {
  return std::any_of(_launchedProjectiles.begin(), _launchedProjectiles.end(),
                     [](const platform::Ref<Projectile>& p) { return p && p->IsFlying(); });
}

// Expects one attack at a time, because the counter and the shot list belong to the whole unit.
platform::Routine Unit::ShootingAttackRoutine(std::vector<platform::Vector3> points, float angle, float radius) {
  _isAttacks = true;
  // The attack lasts until every volley has fired its last shot and every shot has come down: a
  // slow volley may have nothing in the air between two of its shots.
  _volleysFiring = 0;
  // Each routine gets its own copy of the points. The wait below relies on the routines having
  // counted themselves in by the time its condition is first tested.
  for (size_t i = 0; i < _currentWeapons.size(); ++i) StartRoutine(CountedVolleyRoutine(i, points, angle, radius));
  co_await platform::WaitUntil([this] { return _volleysFiring == 0 && !AnyLaunchedFlying(); });
  // Cleared before the hook, so OnAttackEnd sees an empty shot list and IsAttacks already false.
  _launchedProjectiles.clear();
  _isAttacks = false;
  OnAttackEnd();
}

platform::Routine Unit::CountedVolleyRoutine(size_t weaponIndex, std::vector<platform::Vector3> points, float angle,
                                             float radius) {
  // Counting is kept outside WeaponShootRoutine so that each of its early exits still reaches the
  // decrement. A missed decrement would leave the attack waiting forever.
  ++_volleysFiring;
  co_await WeaponShootRoutine(weaponIndex, std::move(points), angle, radius);
  --_volleysFiring;
}

platform::Routine Unit::WeaponShootRoutine(size_t weaponIndex, std::vector<platform::Vector3> points, float angle,
                                           float radius) {
  // Data and template are made separately; a mismatch skips the weapon rather than reading
  // past the volleys or through a missing muzzle.
  Weapon* weapon = weaponIndex < _currentWeapons.size() ? _currentWeapons[weaponIndex].Get() : nullptr;
  if (!weapon || !_data) co_return;
  if (weaponIndex >= _data->Volleys().size()) {
    platform::Log::Warning("[Unit] {0}: weapon {1} has no volley in {2}", gameObject().name(), weaponIndex,
                           _data->assetPath());
    co_return;
  }
  // The trajectory picks a point by random index, which needs at least one point.
  if (points.empty()) co_return;
  const Volley& volley = _data->Volleys()[weaponIndex];
  // A special projectile replaces the volley's own kind and reduces the volley to a single shot.
  // The weapon still needs a matching volley in the data to fire it.
  const ProjectileData* kind = _specialProjectile ? _specialProjectile : volley.Projectile();
  if (!kind) co_return;
  const float interval = volley.Interval();
  const int shots = _specialProjectile ? 1 : volley.ShootsCount();
  // The weapon can be destroyed during the wait between shots, so it is looked up again before
  // each one.
  platform::Ref<Weapon> weaponRef(weapon);
  size_t m = 0;
  for (int shot = 0; shot < shots; ++shot) {
    Weapon* w = weaponRef.Get();
    if (!w || w->Muzzles().empty()) {
      platform::Log::Warning("[Unit] {0}: weapon {1} has no muzzle; its volley is skipped", gameObject().name(),
                             weaponIndex);
      co_return;
    }
    if (m >= w->Muzzles().size()) m = 0;
    const Muzzle& muzzle = w->Muzzles()[m];
    // A muzzle without a shoot point still uses up its shot and the interval after it.
    if (muzzle.HasShootPoint()) {
      const Trajectory trajectory = GetRandomAttackTrajectory(points, muzzle.ShootPoint(), angle, radius);
      Shoot(muzzle, trajectory.Direction(), trajectory.Speed(), *kind);
      w->PlayShootFX(_fraction != FractionSide::PlayerHelperFortress);
      if (_debug) platform::Log::Message("[Unit] " + gameObject().name() + " Shoot");
    }
    // Muzzles take turns: two muzzles and five shots fire as 0, 1, 0, 1, 0.
    m = m + 1 >= w->Muzzles().size() ? 0 : m + 1;
    // Waits only between shots, so four shots mean three waits and the volley ends right after its
    // last one.
    if (shot + 1 < shots) co_await platform::WaitForSeconds(interval);
  }
}

// Scatters a shot in two ways: the target is a random aim point moved within a sphere of the given
// radius, and the elevation gets a random error. With the default error of -5 to 5, an angle of 45
// becomes something from 40 to 50. The target is also raised by 2, so with radius 0 a point at
// height 1 is aimed at height 3.
Trajectory Unit::GetRandomAttackTrajectory(const std::vector<platform::Vector3>& points,
                                           const platform::Vector3& launchPoint, float angle, float radius) const {
  platform::Random& random = platform::Random::Shared();
  const int index = random.Range(0, static_cast<int>(points.size()));
  platform::Vector3 target = points[static_cast<size_t>(index)] + random.InsideUnitSphere() * radius;
  target.y += 2.0f;
  const float elevation = angle + _shootAngleError.RandomValue();
  return TrajectoryCalculator::GetTrajectoryToPoint(launchPoint, target, elevation, _hitLayers);
}

void Unit::SetStateAiming() {
  if (auto* states = _statesController.Get()) states->SetStateAiming();
}

void Unit::SetStateIdle() {
  if (auto* states = _statesController.Get()) states->SetStateIdle();
}

// Returns null without a pool, without an object from it, or when the object has no Projectile. In
// the last case the object goes back to the pool so that it is not lost to later requests. It is
// fetched at the unit's position, and Shoot then moves it to the muzzle.
Projectile* Unit::GetProjectile(const ProjectileData& projectileData) {
  platform::ObjectPool* pool = _objectPooler.Get();
  if (!pool) return nullptr;
  platform::GameObject* object = pool->Get(projectileData.PoolName(), transform().position());
  if (!object) return nullptr;
  auto* projectile = object->GetComponent<Projectile>();
  if (!projectile) {
    platform::Log::Warning("[Unit] pool \"{0}\" holds no projectile", projectileData.PoolName());
    pool->Release(*object);
  }
  return projectile;
}

void Unit::Shoot(const Muzzle& muzzle, const platform::Vector3& direction, float power,
                 const ProjectileData& projectileData) {
  Projectile* projectile = GetProjectile(projectileData);
  if (!projectile) {
    platform::Log::Warning("[Unit] {0}: no projectile from pool \"{1}\"; the shot is skipped", gameObject().name(),
                           projectileData.PoolName());
    return;
  }
  projectile->transform().SetPosition(muzzle.ShootPoint());
  // Each shot in nuke mode overwrites this, so NukeFire gives the latest one.
  if (_nukeMode) _nukeFire = projectile;
  // Changes the speed but not the direction: with a range of 10 to 20, a computed 26 is launched
  // at 20 and the shot no longer follows the computed trajectory.
  if (_attackPowerRange) power = _attackPowerRange->Clamp(power);
  projectile->Initialize(&projectileData, _fraction);
  projectile->Launch(direction, power);
  muzzle.PlayShootFX();
  // Recorded before the event, so listeners find the shot in LaunchedProjectiles. The end of the
  // attack also waits on this list.
  _launchedProjectiles.emplace_back(projectile);
  OnShootEvent.Raise();
}

// Each hit sheds at most one part, picked at random from those still attached, whatever the amount
// of damage.
void Unit::OnDamageTaken(Projectile* projectile, int damage) {
  if (_container)
    if (auto* shake = _container->TryResolve<IShaker>()) shake->ShakeLight();
  std::vector<DetachablePart*> attached;
  for (auto& part : _detachableParts)
    if (part && !part->Detached()) attached.push_back(part.Get());
  // An empty list would leave the random pick below with nothing to index.
  if (attached.empty()) return;
  const int pick = platform::Random::Shared().Range(0, static_cast<int>(attached.size()));
  TryDetachPart(*attached[static_cast<size_t>(pick)]);
}

void Unit::OnDead() {
  for (auto& part : _detachableParts)
    if (part && !part->Detached()) TryDetachPart(*part);
}

void Unit::PlayUnitSound(const SoundSO* sound) {
  if (!sound || !MakesSound()) return;
  if (auto* player = _soundPlayer.Get()) player->PlayOneShotDetached(sound);
}

void Unit::TryDetachPart(DetachablePart& part) {
  if (part.Detached()) return;
  // The part flies straight away from the unit's origin. An offset of (0, 3, 4) has length 5 and
  // gives the direction (0, 0.6, 0.8); the force is drawn separately.
  platform::Vector3 direction = part.transform().position() - transform().position();
  // A part at the unit's own origin has no direction away from it: it goes up.
  const float length = glm::length(direction);
  direction = length > 1e-6f ? direction / length : platform::Vector3(0, 1, 0);
  const float force = platform::Random::Shared().Range(_partsFlyAwayForce.MinValue(), _partsFlyAwayForce.MaxValue());
  part.TryDetach(direction, force);
}

}  // namespace fortfire
