/*
 * Start launches a routine that waits once, then has FireAll order a volley at a fixed interval
 * without end. FireAll picks the units afresh each round, so units that join or die between rounds
 * are accounted for.
 */
#include "fortress/FiringRange.h"

#include "damage/Live.h"
#include "fortress/Unit.h"
#include "fortress/UnitStatesController.h"
#include "platform/core/GameObject.h"
#include "platform/data/Reflect.h"
#include "platform/log/Log.h"

namespace fortfire {

PLATFORM_COMPONENT(FiringRange);

void FiringRange::Describe(platform::Reflect<FiringRange>& r) {
  r.Field("_target", &FiringRange::_target);
  r.Field("_startDelay", &FiringRange::_startDelay);
  r.Field("_interval", &FiringRange::_interval);
  r.Field("_angle", &FiringRange::_angle);
  r.Field("_radius", &FiringRange::_radius);
}

void FiringRange::Start() {
  if (!_target) {
    platform::Log::Warning("[FiringRange] {0} has no target; nothing fires", gameObject().Path());
    return;
  }
  StartRoutine(FireRoutine());
}

platform::Routine FiringRange::FireRoutine() {
  co_await platform::WaitForSeconds(_startDelay);
  // With the default delay of 0.5 s and interval of 2.5 s, rounds come at about 0.5, 3 and 5.5 s.
  while (true) {
    FireAll();
    co_await platform::WaitForSeconds(_interval);
  }
}

void FiringRange::FireAll() {
  platform::Transform* target = _target.Get();
  // A target lost after Start only skips the round; the routine keeps running.
  if (!target) return;
  // Read once per round, so all units of a volley share one point.
  const platform::Vector3 aim = target->position();
  for (Unit* unit : GetComponentsInChildren<Unit>()) {
    // A unit still firing its last volley (or dead) sits this round out.
    if (unit->IsAttacks() || !unit->Live() || unit->Live()->IsDead() || !unit->Data()) continue;
    const platform::Vector3 to = aim - unit->transform().position();
    if (auto* states = unit->StatesController()) states->SetStateAiming();
    unit->SetAimDirection(to);
    unit->StartAttack({aim}, _angle, _radius);
  }
}

}  // namespace fortfire
