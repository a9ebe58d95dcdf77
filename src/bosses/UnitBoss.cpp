/*
 * Runs an armed unit as a boss that fires one shot a turn. BeginAttack starts AttackRoutine, which
 * draws a power and an angle, swings the aim with AimRoutine, waits out the delay and calls
 * TryAttack. That builds the trajectory, starts the unit's attack and reports the start;
 * WaitAttackEndRoutine reports the end once the unit has finished. Awake has to come first, as it
 * checks the data and derives the power range. The unit itself says whether an attack is running,
 * and the routines fetch it again after a wait.
 */
#include "bosses/UnitBoss.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "ballistics/TrajectoryCalculator.h"
#include "bosses/Kaiju.h"
#include "bosses/KaijuBoss.h"
#include "bosses/UnitBossStates.h"
#include "contracts/IAlive.h"
#include "contracts/IArmedUnit.h"
#include "contracts/IFortress.h"
#include "contracts/IGameState.h"
#include "contracts/ITarget.h"
#include "effects/Extensions.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/data/DataError.h"
#include "platform/data/Reflect.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/math/MathUtils.h"
#include "platform/routine/Time.h"

namespace fortfire {

PLATFORM_COMPONENT(UnitBoss);

namespace {

// Where a path ends: its hit point, or its last sample when it met nothing.
platform::Vector3 EndPoint(const Trajectory& trajectory) {
  if (trajectory.Hit().collider) return trajectory.Hit().point;
  return trajectory.Points().empty() ? trajectory.Source() : trajectory.Points().back();
}

// `toward` laid flat (its length kept, as the aim is) and raised by `angle` degrees.
platform::Vector3 RaisedDirection(const platform::Vector3& toward, float angle, const platform::Vector3& fallback) {
  const float length = glm::length(toward);
  // A target right at the boss gives no direction, so the fallback stands in for it.
  const platform::Vector3 u = length > 1e-6f ? toward / length : fallback;
  platform::Vector3 flat(u.x, 0.0f, u.z);
  // A target straight above or below leaves nothing once flattened, so the fallback's heading is
  // used. Otherwise the shortened length stays: a target 3 across and 4 up gives a flat vector of
  // length 0.6, and the rotation below keeps that length.
  if (glm::length(flat) < 1e-6f) flat = platform::Vector3(fallback.x, 0.0f, fallback.z);
  return platform::AngleAxis(angle, Extensions::GetRight(flat)) * flat;
}

}  // namespace

void UnitBoss::Describe(platform::Reflect<UnitBoss>& r) {
  r.Base<Boss>();
  r.Field("_aimDuration", &UnitBoss::_aimDuration);
  r.Field("_attackDelay", &UnitBoss::_attackDelay);
  r.Field("_trajectorySourcePoint", &UnitBoss::_trajectorySourcePoint);
  r.Field("_aimMaxZDistance", &UnitBoss::_aimMaxZDistance);
  r.Field("_attackRadius", &UnitBoss::_attackRadius);
  r.Field("_hitLayers", &UnitBoss::_hitLayers);
  r.Field("_attackAngleRange", &UnitBoss::_attackAngleRange);
  r.Field("_attackDistanceRange", &UnitBoss::_attackDistanceRange);
  r.Inject(&UnitBoss::_container, "_container");
  r.Property("IsCanAttack", &UnitBoss::IsCanAttack);
  r.Property("IsAttacks", &UnitBoss::IsAttacks);
  r.Property("IsDefeat", &UnitBoss::IsDefeat);
}

void UnitBoss::ValidateData() const {
  // Throws, so checking stops at the first bad field, and the error carries the object's path and
  // the field's name.
  auto fail = [this](const std::string& field, const std::string& what) {
    throw platform::DataError(gameObject().Path(), "/components/UnitBoss/" + field,
                              "UnitBoss of \"" + gameObject().Path() + "\": " + field + " " + what);
  };
  // Written as a negated comparison because NaN fails every comparison: !(x > 0) rejects NaN
  // together with zero and negatives. Infinity needs the separate test. The aim duration must not
  // be zero, as AimRoutine divides by it.
  if (!(_aimDuration > 0.0f) || !std::isfinite(_aimDuration))
    fail("_aimDuration", "must be a number of seconds above 0");
  if (!(_attackDelay >= 0.0f) || !std::isfinite(_attackDelay))
    fail("_attackDelay", "must be a number of seconds, 0 or more");
  if (!_trajectorySourcePoint) fail("_trajectorySourcePoint", "must name the launch point");
  // Equal ends are accepted and fix the angle; 0 and 90 degrees themselves are refused.
  if (!(_attackAngleRange.MinValue() > 0.0f) || _attackAngleRange.MaxValue() >= 90.0f ||
      _attackAngleRange.MaxValue() < _attackAngleRange.MinValue())
    fail("_attackAngleRange", "must be an interval of elevations between 0 and 90 degrees");
  if (!(_attackDistanceRange.MinValue() > 0.0f) || _attackDistanceRange.MaxValue() < _attackDistanceRange.MinValue())
    fail("_attackDistanceRange", "must be an interval of distances above 0");
}

void UnitBoss::Awake() {
  Boss::Awake();
  ValidateData();
  _unit = GetComponent<IArmedUnit>();
  _statesController = GetComponent<UnitBossStates>();
  if (!_unit) throw std::logic_error("UnitBoss of \"" + gameObject().Path() + "\" needs a unit beside it");
  _unit->SetFraction(FractionSide::Boss);
  // The distance range is turned into a power range at this one angle, kept within the allowed
  // elevations. AttackRoutine later draws power and angle independently, so a shot need not land
  // between the two distances used here.
  const float referenceAngle = _attackAngleRange.Clamp(REFERENCE_ANGLE);
  const platform::Vector3 source = TrajectorySourcePoint();
  const platform::Vector3 forward = transform().forward();
  const platform::Vector3 nearPoint = source + forward * _attackDistanceRange.MinValue();
  const platform::Vector3 farPoint = source + forward * _attackDistanceRange.MaxValue();
  _attackPowerRange = Range(TrajectoryCalculator::GetShootPowerToPoint(source, nearPoint, referenceAngle),
                            TrajectoryCalculator::GetShootPowerToPoint(source, farPoint, referenceAngle));
  if (_container) _gameState = _container->TryResolve<IGameState>();
  // Death is listened for only if the unit has something that can die; without it IsDefeat stays
  // false.
  if (auto* live = Live()) live->OnDeadEvent.Subscribe(*this, [this] { OnUnitDead(); });
}

void UnitBoss::Start() {
  // The unit takes its side from a fortress when it has one; this one fights for itself.
  if (auto* unit = _unit.Get()) unit->SetFraction(FractionSide::Boss);
}

platform::Vector3 UnitBoss::TrajectorySourcePoint() const {
  auto* point = _trajectorySourcePoint.Get();
  return point ? point->position() : transform().position();
}

std::vector<Projectile*> UnitBoss::LaunchedProjectiles() const {
  auto* unit = _unit.Get();
  return unit ? unit->LaunchedProjectiles() : std::vector<Projectile*>{};
}

bool UnitBoss::IsAttacks() const {
  auto* unit = _unit.Get();
  return unit && unit->IsAttacks();
}

bool UnitBoss::IsDefeat() const {
  auto* live = Live();
  return live && live->IsDead();
}

bool UnitBoss::IsPlaying() const {
  // A scene without a game state (a showcase, a test stand) never ends its game.
  auto* gameState = _gameState.Get();
  return !gameState || gameState->IsPlaying();
}

void UnitBoss::SetIsCanAttack(bool value) {
  // The value is stored even when there is no states controller or the boss is beaten; only the
  // change of state depends on those.
  _isCanAttack = value;
  auto* states = _statesController.Get();
  if (!states) return;
  // A beaten boss takes no more turns.
  if (value && !IsDefeat())
    states->SetStateAttack();
  else
    states->SetStateIdle();
}

void UnitBoss::OnUnitDead() {
  // Stops a turn still aiming or waiting, so no shot follows the death. The wait started by
  // TryAttack is a separate routine whose handle is not kept, so it is not stopped here.
  if (_attackRoutine) StopRoutine(_attackRoutine);
  _attackRoutine = {};
  OnDefeat();
}

void UnitBoss::BeginAttack() {
  // A second turn given before the first was taken replaces it: one shot a turn.
  if (_attackRoutine) StopRoutine(_attackRoutine);
  _attackRoutine = StartRoutine(AttackRoutine());
}

// Swings the aim back to the boss's own forward direction. It goes through AimRoutine, so an
// attack still running is waited out first.
void UnitBoss::AimBack() {
  if (IsDefeat()) return;
  StartRoutine(AimRoutine(transform().forward()));
}

platform::Routine UnitBoss::AttackRoutine() {
  const float power = _attackPowerRange.RandomValue();
  const float angle = _attackAngleRange.RandomValue();
  ITarget* target = _target.Get();
  if (!target) {
    // Nothing to aim at: the turn still starts and ends, so the battle goes on.
    _attackRoutine = {};
    platform::Log::Warning("[UnitBoss] {0} has no target: the shot is skipped", gameObject().name());
    OnStartAttack();
    OnEndAttack();
    co_return;
  }
  // The direction is fixed here, before the aim and the delay: a target that moves afterwards does
  // not change the shot.
  const platform::Vector3 direction =
      RaisedDirection(target->Position() - transform().position(), angle, transform().forward());
  co_await AimRoutine(direction);
  co_await platform::WaitForSeconds(_attackDelay);
  // Cleared before the shot, so that a new turn or a death raised from inside TryAttack does not
  // try to stop the routine that is running it.
  _attackRoutine = {};
  TryAttack(direction, power);
}

// The direction is taken by value because the coroutine outlives the call that made it; a
// reference could dangle after the first wait.
platform::Routine UnitBoss::AimRoutine(platform::Vector3 targetDirection) {
  if (IsAttacks()) co_await platform::WaitWhile([this] { return IsAttacks(); });
  auto* unit = _unit.Get();
  // Checked after the wait, since the unit may have gone or died in the meantime.
  if (!unit || IsDefeat()) co_return;
  unit->SetStateAiming();
  const platform::Vector3 origin = unit->AimDirection();
  float t = 0.0f;
  while (true) {
    unit = _unit.Get();
    if (!unit) co_return;
    // Once the game is no longer being played the aim jumps to its goal instead of swinging there.
    if (!IsPlaying()) {
      unit->SetAimDirection(targetDirection);
      co_return;
    }
    // Blends in a straight line from the starting aim. With a duration of 2 seconds and frames of
    // 0.5, the passes use t = 0, 0.25, 0.5, 0.75 and 1; t then becomes 1.25 and the loop ends
    // after the next frame.
    unit->SetAimDirection(origin + (targetDirection - origin) * std::clamp(t, 0.0f, 1.0f));
    t += platform::Time::deltaTime() / _aimDuration;
    co_await platform::NextFrame();
    if (t > 1.0f) {
      // A long frame can carry t from well below 1 to past it, so the exact goal is written once
      // more before leaving.
      if (auto* u = _unit.Get()) u->SetAimDirection(targetDirection);
      co_return;
    }
  }
}

void UnitBoss::TryAttack(const platform::Vector3& direction, float power) {
  // The path starts from where the launch point is now, after the aim has moved, not from where it
  // was when the turn began.
  _attackTrajectory.emplace(TrajectorySourcePoint(), direction, power, _hitLayers, TrajectoryCalculator::POINTS_COUNT,
                            TrajectoryCalculator::STEP);
  TryAttack();
}

void UnitBoss::TryAttack() {
  auto* unit = _unit.Get();
  // Refusing here raises neither the start nor the end event, so the two stay paired.
  if (!unit || !_attackTrajectory || IsAttacks() || IsDefeat()) return;
  const std::vector<platform::Vector3> points = AimPoints(*_attackTrajectory);
  unit->StartAttack(points, Extensions::Angle(_attackTrajectory->Direction()), _attackRadius);
  OnStartAttack();
  // Started after StartAttack, because the wait ends as soon as IsAttacks is false.
  StartRoutine(WaitAttackEndRoutine());
}

platform::Routine UnitBoss::WaitAttackEndRoutine() {
  // IsAttacks is also false when the unit is gone, so the end of the turn is still reported then.
  co_await platform::WaitWhile([this] { return IsAttacks(); });
  if (auto* unit = _unit.Get()) unit->SetStateIdle();
  OnEndAttack();
}

// Chooses the points handed to the unit according to the kind of target. For a fortress they are
// its units lying near the path, in the order the path comes to them; otherwise, or when none is
// near, it is where the path ends. A null target fails each cast and gets the end point too.
std::vector<platform::Vector3> UnitBoss::AimPoints(const Trajectory& trajectory) const {
  ITarget* target = _target.Get();
  std::vector<platform::Vector3> points;
  if (auto* fortress = dynamic_cast<IFortress*>(target)) {
    const auto& samples = trajectory.Points();
    const std::vector<IArmedUnit*> units = fortress->ArmedUnits();
    for (size_t i = AIM_POINTS_FIRST_SAMPLE; i < samples.size(); ++i) {
      const platform::Vector3& p = samples[i];
      for (auto* unit : units) {
        // The aim is one unit above the object's origin: a unit at (5, 0, 2) gives (5, 1, 2).
        const platform::Vector3 aim = unit->UnitObject().transform().position() + platform::Vector3(0, 1, 0);
        // Neighbouring samples often pass near the same unit, so a point already taken is skipped.
        // Exact comparison works because the point is computed the same way for each sample.
        if (std::find(points.begin(), points.end(), aim) != points.end()) continue;
        // Nearness is judged on z and y separately; x plays no part.
        if (std::abs(aim.z - p.z) > _aimMaxZDistance || std::abs(aim.y - p.y) > AIM_MAX_Y_DISTANCE) continue;
        points.push_back(aim);
      }
    }
    if (!points.empty()) return points;
  } else if (dynamic_cast<KaijuBoss*>(target) || dynamic_cast<Kaiju*>(target)) {
    // Against the monster the end point is lowered by a fixed drop.
    return {EndPoint(trajectory) - platform::Vector3(0, KAIJU_AIM_DROP, 0)};
  }
  return {EndPoint(trajectory)};
}

}  // namespace fortfire
