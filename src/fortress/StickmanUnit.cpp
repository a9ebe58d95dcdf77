#include "fortress/StickmanUnit.h"

#include <algorithm>

#include "ballistics/Projectile.h"
#include "ballistics/ProjectileHit.h"
#include "damage/Bone.h"
#include "damage/Live.h"
#include "damage/RagdollController.h"
#include "fortress/Weapon.h"
#include "platform/anim/AimConstraint.h"
#include "platform/core/GameObject.h"
#include "platform/data/Reflect.h"
#include "platform/log/Log.h"
#include "platform/math/MathUtils.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/routine/Time.h"
#include "services/SoundPlayer.h"
#include "services/SoundSO.h"

namespace fortfire {

PLATFORM_COMPONENT(StickmanUnit);

namespace {
// How far ahead of the rig its target is put: the rig aims at a point, not a rotation.
constexpr float AIM_TARGET_DISTANCE = 5.0f;
// The head is pushed harder than the feet, by this share per metre above the hips, so a
// thrown body tips over backwards rather than sliding off upright.
constexpr float THROW_TUMBLE_PER_METRE = 0.4f;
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
  r.Field("_shotThrowSpeed", &StickmanUnit::_shotThrowSpeed);
  r.Field("_blastThrowSpeed", &StickmanUnit::_blastThrowSpeed);
  r.Field("_maxThrowSpeed", &StickmanUnit::_maxThrowSpeed);
  r.Field("_throwLift", &StickmanUnit::_throwLift);
  r.Field("_hurtSound", &StickmanUnit::_hurtSound);
  r.Field("_hurtSoundCooldown", &StickmanUnit::_hurtSoundCooldown);
  r.Field("_deathSound", &StickmanUnit::_deathSound);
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
  if (!target || glm::length(direction) < 1e-6f || !platform::IsFinite(direction)) return;
  const platform::Vector3 forward = glm::normalize(direction);
  target->SetRotation(platform::LookRotation(forward, {0, 1, 0}));
  const platform::Vector3 origin = _aimRig ? _aimRig->transform().position() : transform().position();
  target->SetPosition(origin + forward * AIM_TARGET_DISTANCE);
}

void StickmanUnit::StartAttack(std::vector<platform::Vector3> points, float angle, float radius) {
  Unit::StartAttack(points, angle, radius);
  StartRoutine(ShootingAttackRoutine(std::move(points), angle, radius));
}

void StickmanUnit::OnDamageTaken(Projectile* projectile, int damage) {
  Unit::OnDamageTaken(projectile, damage);
  fortfire::Live* live = Live();
  if (!live) return;
  if (live->IsDead()) {
    // A dead figure refuses further damage, so this is the killing blow, arriving just after
    // the death set the body loose. Outright kills (no shot) only let it drop.
    if (ProjectileHit* hit = projectile ? projectile->Hit() : nullptr) ThrowBody(hit->BlowAt(BodyCentre()));
    return;
  }
  if (damage <= 0 || !_hurtSound || !MakesSound() || _hurtSoundCooldown.IsCoolingDown()) return;
  // A burst of bullets gives one grunt, not one a bullet.
  if (auto* player = UnitSoundPlayer()) {
    player->PlayOneShot(_hurtSound);
    _hurtSoundCooldown.StartCooldown();
  }
}

void StickmanUnit::OnDead() {
  Unit::OnDead();
  if (auto* ragdoll = _ragdollController.Get()) ragdoll->EnableRagdoll();
  PlayUnitSound(_deathSound);
  StartRoutine(DeathEffectRoutine());
}

platform::Vector3 StickmanUnit::BodyCentre() const {
  RagdollController* ragdoll = _ragdollController.Get();
  platform::Vector3 sum(0.0f);
  int count = 0;
  if (ragdoll)
    for (auto& bone : ragdoll->Bones())
      if (bone) {
        sum += bone->transform().position();
        ++count;
      }
  return count > 0 ? sum / static_cast<float>(count) : transform().position();
}

float StickmanUnit::ThrowSpeed(const Blow& blow) const {
  const float perForce = blow.blast ? _blastThrowSpeed : _shotThrowSpeed;
  return std::clamp(blow.strength * perForce, 0.0f, _maxThrowSpeed);
}

void StickmanUnit::ThrowBody(const Blow& blow) {
  RagdollController* ragdoll = _ragdollController.Get();
  const float speed = ThrowSpeed(blow);
  if (!ragdoll || !ragdoll->IsActive() || speed <= 0.0f || glm::length(blow.direction) < 1e-4f) return;
  // Never into the ground: a shot from above knocks the body back, not down.
  platform::Vector3 direction = blow.direction;
  direction.y = std::max(direction.y, 0.0f);
  direction = glm::normalize(direction + platform::Vector3(0, _throwLift, 0));
  Bone* root = ragdoll->Root();
  const float rootHeight = root ? root->transform().position().y : transform().position().y;
  // Every bone gets the same change of speed whatever its mass, so the body flies as one.
  for (auto& ref : ragdoll->Bones()) {
    Bone* bone = ref.Get();
    platform::Rigidbody* body = bone ? bone->Rigidbody() : nullptr;
    if (!body) continue;
    const float above = std::clamp(bone->transform().position().y - rootHeight, -1.0f, 1.0f);
    body->AddForce(direction * (speed * (1.0f + THROW_TUMBLE_PER_METRE * above)), platform::ForceMode::VelocityChange);
  }
}

std::vector<platform::MeshRenderer*> StickmanUnit::DeathRenderers() const {
  std::vector<platform::MeshRenderer*> out;
  for (auto& r : _deathRenderers)
    if (r) out.push_back(r.Get());
  return out;
}

platform::Routine StickmanUnit::DeathEffectRoutine() {
  co_await platform::WaitForSeconds(_deathEffectDelay);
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
  _refreshWeaponOnAttackEnd = false;
  RefreshWeapon();
}

void StickmanUnit::OnAttackEnd() {
  if (!_refreshWeaponOnAttackEnd) return;
  _refreshWeaponOnAttackEnd = false;
  RefreshWeapon();
}

void StickmanUnit::RefreshWeapon() {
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
  SetCurrentWeapons(std::move(current));
  OnWeaponChangedEvent.Raise();
}

}  // namespace fortfire
