// The fortress's attack: the aim path, aim points and spread, every unit's volleys, and the
// nuke's flares and bombs. The container half of the class is in Fortress.cpp.
#include <algorithm>
#include <limits>

#include "ballistics/PoolableParticleSystem.h"
#include "ballistics/Projectile.h"
#include "ballistics/ProjectileData.h"
#include "ballistics/TrajectoryCalculator.h"
#include "ballistics/TrajectoryRenderer.h"
#include "fortress/Fortress.h"
#include "fortress/Unit.h"
#include "fortress/UnitStatesController.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/pool/ObjectPool.h"

namespace fortfire {

platform::Vector3 Fortress::TrajectorySourcePoint() const {
  auto* source = _trajectorySourcePoint.Get();
  return source ? source->position() : transform().position();
}

platform::LayerMask Fortress::HitLayers() const {
  const ITarget* target = Target();
  // A rival fortress, or no target at all, needs only the scenery layers; any other target adds
  // the boss layers bit by bit, e.g. 0b0100 | 0b1000 gives 0b1100.
  if (!target || dynamic_cast<const Fortress*>(target)) return _hitLayers;
  return platform::LayerMask(_hitLayers.value | _bossHitLayers.value);
}

bool Fortress::EndsOnTarget(const Trajectory& trajectory) const {
  const ITarget* target = Target();
  platform::Collider* collider = trajectory.Hit().collider.Get();
  if (!target || !collider) return false;
  // The collider may sit on a child of the target, so the lookup goes up through the parents and
  // compares the ITarget found there by identity.
  return collider->gameObject().GetComponentInParent<ITarget>() == target;
}

void Fortress::SetIsCanAttack(bool value) {
  // Stored before either event, so listeners that read IsCanAttack see the new value. The event is
  // raised on every call, even if the value did not change.
  _isCanAttack = value;
  if (value) {
    // The last shot's path stays on screen through the turn, as a guide for the next aim.
    auto* guide = _previousTrajectoryRenderer.Get();
    if (guide && _previousAttackTrajectory) guide->DrawTrajectory(*_previousAttackTrajectory);
    OnCanAttackEvent.Raise();
  } else {
    OnCantAttackEvent.Raise();
  }
}

bool Fortress::IsAttacks() const {
  const std::vector<Unit*> units = Units();
  if (units.empty()) return false;
  // From the shot until its end event, bombs included, the attack is on.
  if (_attackInProgress) return true;
  return std::any_of(units.begin(), units.end(), [](const Unit* u) { return u->IsAttacks(); });
}

platform::Vector3 Fortress::AimDirection() const {
  const std::vector<Unit*> units = Units();
  return units.empty() ? platform::Vector3(0.0f) : units.front()->AimDirection();
}

void Fortress::SetAimDirection(const platform::Vector3& direction) {
  for (auto* unit : Units()) unit->SetAimDirection(direction);
}

void Fortress::TryStartAiming() {
  for (auto* unit : Units())
    if (auto* states = unit->StatesController()) states->SetStateAiming();
}

void Fortress::TryStopAiming() {
  for (auto* unit : Units())
    if (auto* states = unit->StatesController()) states->SetStateIdle();
}

void Fortress::TryAttack(const platform::Vector3& direction, float power) {
  _currentAttackTrajectory.emplace(TrajectorySourcePoint(), direction, power, HitLayers(),
                                   TrajectoryCalculator::POINTS_COUNT, TrajectoryCalculator::STEP);
  TryAttack();
}

void Fortress::TryAttack() {
  if (IsAttacks()) return;
  const std::vector<Unit*> units = Units();
  if (units.empty()) return;
  if (!_currentAttackTrajectory) {
    platform::Log::Warning("[Fortress] {0} has no aimed path to fire along", gameObject().name());
    return;
  }
  if (auto* guide = _previousTrajectoryRenderer.Get(); guide && _previousAttackTrajectory) guide->TryDestroyDots();
  _previousAttackTrajectory = _currentAttackTrajectory;
  // Refers into the member, so the current path must not be replaced until the last StartAttack
  // call below has returned.
  const Trajectory& trajectory = *_currentAttackTrajectory;
  const std::vector<platform::Vector3> aimPoints = GetAimPoints(trajectory);
  const float radius = GetAttackRadius(aimPoints, trajectory);
  // Set before any unit starts, so a TryAttack made from within StartAttack or by a start listener
  // is refused by IsAttacks.
  _attackInProgress = true;
  for (auto* unit : units) unit->StartAttack(aimPoints, trajectory.Angle(), radius);
  if (_nukeMode) _nukeAttackStarted = true;
  OnStartAttackEvent.Raise();
  // Comes after the StartAttack calls: the wait ends as soon as no unit reports IsAttacks, so
  // begun earlier it could end the attack before a shot.
  StartRoutine(WaitAttackEndRoutine());
}

platform::Vector3 Fortress::EndPoint(const Trajectory& trajectory) {
  if (trajectory.Hit().collider) return trajectory.Hit().point;
  // A path that meets nothing ends at its last sample, never at the world's origin.
  return trajectory.Points().empty() ? trajectory.Source() : trajectory.Points().back();
}

// Walks the samples in path order and takes each unit at the first sample near enough in z and y;
// x is not compared. With the default 1.5 for z, a unit at y 0, z 30 is matched by a sample at y
// 3, z 29 and yields an aim point at y 1; a sample at y 5 would miss it.
std::vector<platform::Vector3> Fortress::GetAimPoints(const Trajectory& trajectory) const {
  std::vector<platform::Vector3> points;
  if (auto* fortress = dynamic_cast<const Fortress*>(Target())) {
    const std::vector<Unit*> units = fortress->Units();
    std::vector<platform::Vector3> positions;
    positions.reserve(units.size());
    for (auto* unit : units) positions.push_back(unit->transform().position());
    std::vector<bool> taken(units.size(), false);
    const auto& samples = trajectory.Points();
    // Samples 0 to 4 are skipped, so a path of five samples or fewer matches no unit and falls
    // through to its end point.
    for (size_t i = AIM_POINTS_FIRST_SAMPLE; i < samples.size(); ++i) {
      const platform::Vector3& s = samples[i];
      for (size_t u = 0; u < positions.size(); ++u) {
        if (taken[u]) continue;
        const platform::Vector3& p = positions[u];
        if (std::abs(p.z - s.z) > _aimMaxZDistance || std::abs(p.y - s.y) > AIM_MAX_Y_DISTANCE) continue;
        taken[u] = true;
        points.push_back(p + platform::Vector3(0, 1, 0));
      }
    }
    if (!points.empty()) return points;
  }
  points.push_back(EndPoint(trajectory));
  return points;
}

// Tells the fallback of GetAimPoints from real units by comparing the first point with EndPoint.
// Exact comparison works because the fallback is that same EndPoint value.
float Fortress::GetAttackRadius(const std::vector<platform::Vector3>& aimPoints, const Trajectory& trajectory) const {
  float radius = _noTargetsMaxRadius;
  // Units passed over, or a boss's body struck by the path, are aimed at closely; a path that
  // ends on bare ground scatters the volleys widely.
  if (!aimPoints.empty() && (aimPoints.front() != EndPoint(trajectory) || EndsOnTarget(trajectory))) {
    const int projectiles = ProjectilesCount();
    // With the default threshold of 10, 9 projectiles give the 2.0 radius and 10 give 6.0.
    radius = projectiles < _bigAttackRadiusCount ? _minAttackRadius : _bigAttackRadius;
    platform::Log::Debug("Projectils: {0}", projectiles);
  }
  platform::Log::Debug("Radius: {0}", radius);
  return radius;
}

platform::Routine Fortress::WaitAttackEndRoutine() {
  // Copied before the wait, so switching nuke mode during the volleys does not change how this
  // attack ends.
  const bool nuke = _nukeMode;
  co_await platform::WaitUntil([this] {
    // Fetched anew at each check, so a unit that dies mid-volley no longer holds the attack open;
    // with none left the wait ends.
    const std::vector<Unit*> units = Units();
    return std::none_of(units.begin(), units.end(), [](const Unit* u) { return u->IsAttacks(); });
  });
  TryStopAiming();
  if (nuke) {
    LaunchNuke();
  } else {
    _attackInProgress = false;
    OnEndAttackEvent.Raise();
  }
}

void Fortress::SetNukeMode(bool value) {
  _nukeMode = value;
  _nukeAttackStarted = false;
  for (auto* unit : Units()) {
    unit->SetNukeMode(value);
    unit->SetSpecialProjectile(value ? _nukeFireProjectile : nullptr);
  }
}

void Fortress::LaunchNuke() {
  // A new number makes any wait routine left from an earlier nuke quit without ending this one.
  ++_nukeAttack;
  _nukeEndPending = true;
  _launchedNuke = nullptr;
  const ITarget* target = Target();
  const platform::Vector3 aim = target ? target->Position() : Position();
  Projectile* flare = nullptr;
  float best = std::numeric_limits<float>::infinity();
  for (auto* unit : Units()) {
    Projectile* fire = unit->NukeFire();
    if (!fire) continue;  // a unit with no flare gun marks nothing
    const float d = glm::distance(fire->transform().position(), aim);
    if (d < best) {
      best = d;
      flare = fire;
    }
  }
  platform::ObjectPool* pool = _objectPooler.Get();
  if (!flare) {
    platform::Log::Warning("[Fortress] {0}: no flare marks the nuke's target; no bomb is dropped", gameObject().name());
  } else if (!pool || !_nukeProjectile) {
    platform::Log::Warning("[Fortress] {0}: no bomb pool or bomb kind; no bomb is dropped", gameObject().name());
  } else {
    platform::Vector3 position = flare->transform().position() + platform::Vector3(0, _nukeDropHeight, 0);
    // The count is a float: 2.5 drops three bombs (i = 0, 1, 2), and 0 drops none.
    for (int i = 0; static_cast<float>(i) < _nukesCount; ++i) {
      // Offsets add up, each bomb being placed from the one before. With radius 2 and points 1 and
      // 2 at (1,0,0) and (0,0,1), the bombs fall at +0, (2,0,0) and (2,0,2). Entry 0 is not read,
      // and there must be an entry for every later index.
      if (i >= 1) position += _nukePoints[static_cast<size_t>(i)] * _nukeRadius;
      platform::GameObject* object = pool->Get(_nukeProjectile->PoolName(), position);
      Projectile* bomb = object ? object->GetComponent<Projectile>() : nullptr;
      if (!bomb) {
        platform::Log::Warning("[Fortress] {0}: pool \"{1}\" gave no bomb", gameObject().name(),
                               _nukeProjectile->PoolName());
        if (object) pool->Release(*object);
        continue;
      }
      bomb->transform().SetPosition(position);
      bomb->Initialize(_nukeProjectile, _fraction);
      bomb->Launch(platform::Vector3(0, -1, 0), _nukeLaunchForce);
      // Only the first bomb obtained is watched; its hit or disappearance ends the attack for the
      // whole cluster.
      if (!_launchedNuke) {
        _launchedNuke = bomb;
        _nukeHitToken = bomb->OnHitEvent.Subscribe(*this, [this] { OnNukeHit(); });
      }
    }
  }
  OnNukeAttackEvent.Raise();
  if (_launchedNuke) {
    StartRoutine(WaitNukeEndRoutine(_nukeAttack));
  } else {
    EndNukeAttack();
  }
}

void Fortress::OnNukeHit() {
  // The whole cluster reads as one blast: the big explosion goes off where the first bomb lands.
  platform::ObjectPool* pool = _objectPooler.Get();
  const Projectile* bomb = _launchedNuke.Get();
  if (pool && bomb && !_nukeExplosionFXPool.empty())
    if (auto* fx = pool->Get(_nukeExplosionFXPool, bomb->HitPoint()))
      if (auto* particles = fx->GetComponent<PoolableParticleSystem>()) particles->Play();
  EndNukeAttack();
}

platform::Routine Fortress::WaitNukeEndRoutine(long attack) {
  // The predicate captures nothing with a destructor: g++ 12 destroys co_await temporaries twice.
  co_await platform::WaitUntil([this, attack] {
    // Wakes when a newer nuke has begun, the hit has ended this one, or the bomb is gone or no
    // longer flying.
    const Projectile* b = _launchedNuke.Get();
    return attack != _nukeAttack || !_nukeEndPending || !b || !b->IsFlying();
  });
  // The first bomb went back to its pool without a hit (its lifetime ran out, or it fell out
  // of the world): the attack ends all the same.
  if (attack == _nukeAttack && _nukeEndPending) EndNukeAttack();
}

void Fortress::EndNukeAttack() {
  // Both the hit handler and the wait routine may arrive here; the flag lets only the first raise
  // the end event.
  if (!_nukeEndPending) return;
  _nukeEndPending = false;
  // The bomb returns to a pool, so a handler left on it would fire on a later flight's hit.
  if (auto* bomb = _launchedNuke.Get()) bomb->OnHitEvent.Unsubscribe(_nukeHitToken);
  _nukeHitToken = 0;
  _attackInProgress = false;
  OnEndAttackEvent.Raise();
}

}  // namespace fortfire
