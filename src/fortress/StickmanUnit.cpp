/*
 * Runs a stickman's aiming, shooting, weapon swaps and death. Aim moves a target that the rig
 * follows, while attacks and the death fade run as routines over several frames. A change of nuke
 * mode during an attack is only noted in a flag, and OnAttackEnd then does the swap. RefreshWeapon
 * switches the weapon objects, sets the current list and last raises the event that the animation
 * handler listens to.
 */
#include "fortress/StickmanUnit.h"

#include "damage/RagdollController.h"
#include "fortress/Weapon.h"
#include "platform/anim/AimConstraint.h"
#include "platform/core/GameObject.h"
#include "platform/data/Reflect.h"
#include "platform/log/Log.h"
#include "platform/math/MathUtils.h"
#include "platform/render/MeshRenderer.h"
#include "platform/routine/Time.h"

namespace fortfire {

PLATFORM_COMPONENT(StickmanUnit);

namespace {
// How far ahead of the rig its target is put: the rig aims at a point, not a rotation.
constexpr float AIM_TARGET_DISTANCE = 5.0f;
}  // namespace

void StickmanUnit::Describe(platform::Reflect<StickmanUnit>& r) {
  r.Base<Unit>();
  r.Field("_flareGun", &StickmanUnit::_flareGun);
  r.Field("_deathRenderers", &StickmanUnit::_deathRenderers);
  r.Field("_deathMaterialIndexes", &StickmanUnit::_deathMaterialIndexes);
  r.Field("_deathColor", &StickmanUnit::_deathColor);
  r.Field("_deathEffectDelay", &StickmanUnit::_deathEffectDelay);
  r.Field("_deathEffectDuration", &StickmanUnit::_deathEffectDuration);
  r.Field("_aimRig", &StickmanUnit::_aimRig);
  r.Field("_aimRigTarget", &StickmanUnit::_aimRigTarget);
}

void StickmanUnit::Awake() {
  Unit::Awake();
  _ragdollController = GetComponent<RagdollController>();
  if (auto* rig = _aimRig.Get())
    if (auto* target = _aimRigTarget.Get()) rig->SetTarget(target);
}

void StickmanUnit::Aim() {
  const platform::Vector3 direction = AimDirection();
  platform::Transform* target = _aimRigTarget.Get();
  // A near-zero direction cannot be normalized, and a NaN length would pass the comparison, hence
  // the separate finite check. In either case the target keeps its last pose.
  if (!target || glm::length(direction) < 1e-6f || !platform::IsFinite(direction)) return;
  const platform::Vector3 forward = glm::normalize(direction);
  target->SetRotation(platform::LookRotation(forward, {0, 1, 0}));
  const platform::Vector3 origin = _aimRig ? _aimRig->transform().position() : transform().position();
  // With the rig at (0, 1, 0) and forward (0, 0, 1), the target lands at (0, 1, 5).
  target->SetPosition(origin + forward * AIM_TARGET_DISTANCE);
}

void StickmanUnit::StartAttack(std::vector<platform::Vector3> points, float angle, float radius) {
  // The base must get the points first, because the next line moves them into the routine.
  Unit::StartAttack(points, angle, radius);
  StartRoutine(ShootingAttackRoutine(std::move(points), angle, radius));
}

void StickmanUnit::OnDead() {
  Unit::OnDead();
  if (auto* ragdoll = _ragdollController.Get()) ragdoll->EnableRagdoll();
  StartRoutine(DeathEffectRoutine());
}

std::vector<platform::MeshRenderer*> StickmanUnit::DeathRenderers() const {
  std::vector<platform::MeshRenderer*> out;
  for (auto& r : _deathRenderers)
    if (r) out.push_back(r.Get());
  return out;
}

platform::Routine StickmanUnit::DeathEffectRoutine() {
  co_await platform::WaitForSeconds(_deathEffectDelay);
  // The loop below reads the first listed index, so an empty list has to leave here.
  if (_deathMaterialIndexes.empty()) co_return;
  const platform::Color target = _deathColor;
  float t = 0.0f;
  while (t < 1.0f) {
    // Every renderer fades from its own colour (the first listed slot), so skin, boots and the
    // side's colour all go grey together. A part gone meanwhile is skipped.
    for (auto* renderer : DeathRenderers()) {
      platform::Material* first = renderer->MaterialInstance(_deathMaterialIndexes[0]);
      if (!first) continue;
      // Each step starts from the colour already faded, so the fade eases out.
      const platform::Color from = first->color();
      // The factor grows while the start colour is reread: with steps of a quarter, t is 0, 0.25,
      // 0.5 and 0.75, leaving 100, 75, 37.5 and about 9.4 percent of the first difference.
      const platform::Color color(platform::Lerp(from.r, target.r, t), platform::Lerp(from.g, target.g, t),
                                  platform::Lerp(from.b, target.b, t), platform::Lerp(from.a, target.a, t));
      for (int index : _deathMaterialIndexes)
        if (auto* material = renderer->MaterialInstance(index)) material->SetColor(color);
    }
    t += _deathEffectDuration > 0.0f ? platform::Time::deltaTime() / _deathEffectDuration : 1.0f;
    co_await platform::NextFrame();
  }
}

void StickmanUnit::OnNukeModeChanged() {
  if (IsAttacks()) {
    _refreshWeaponOnAttackEnd = true;
    return;
  }
  // The refresh below covers a swap still pending, so the flag is dropped to avoid a second one.
  _refreshWeaponOnAttackEnd = false;
  RefreshWeapon();
}

void StickmanUnit::OnAttackEnd() {
  if (!_refreshWeaponOnAttackEnd) return;
  _refreshWeaponOnAttackEnd = false;
  RefreshWeapon();
}

void StickmanUnit::RefreshWeapon() {
  // The mode is read now and not when it changed, so several changes during one attack end in a
  // single swap to the latest mode.
  const bool nuke = NukeMode();
  for (auto* weapon : DefaultWeapons()) weapon->gameObject().SetActive(!nuke);
  if (auto* flare = _flareGun.Get()) flare->gameObject().SetActive(nuke);
  std::vector<platform::Ref<Weapon>> current;
  if (nuke) {
    if (_flareGun) {
      current.emplace_back(_flareGun.Get());
    } else {
      platform::Log::Warning("[StickmanUnit] {0} has no flare gun and fires nothing in nuke mode", gameObject().name());
    }
  } else {
    for (auto* weapon : DefaultWeapons()) current.emplace_back(weapon);
  }
  // The list is set before the event is raised, so listeners already see the new weapons. In nuke
  // mode without a flare gun the list is empty.
  SetCurrentWeapons(std::move(current));
  OnWeaponChangedEvent.Raise();
}

}  // namespace fortfire
