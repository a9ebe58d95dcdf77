/*
 * Turns unit events into animator parameters: a float picks the weapon pose, bools hold aiming and
 * winning until they are changed, and triggers fire for single shots and hits. Awake finds the
 * animator among the children and subscribes to the stickman's weapon event. Without an animator
 * the calls have no effect.
 */
#include "fortress/StickmanUnitAnimationHandler.h"

#include "fortress/StickmanUnit.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/data/Reflect.h"

namespace fortfire {

PLATFORM_COMPONENT(StickmanUnitAnimationHandler);

void StickmanUnitAnimationHandler::Describe(platform::Reflect<StickmanUnitAnimationHandler>& r) {
  r.Base<UnitAnimationHandler>();
  r.Field("_weaponNum", &StickmanUnitAnimationHandler::_weaponNum);
}

void StickmanUnitAnimationHandler::Awake() {
  UnitAnimationHandler::Awake();
  _animator = GetComponentInChildren<platform::Animator>();
  if (auto* stickman = GetComponent<StickmanUnit>())
    stickman->OnWeaponChangedEvent.Subscribe(this, &StickmanUnitAnimationHandler::OnWeaponChanged);
}

void StickmanUnitAnimationHandler::Start() {
  UnitAnimationHandler::Start();
  // OnWeaponChanged runs only when a weapon refresh raises its event, so the first pose has to be
  // set here.
  if (auto* animator = _animator.Get()) animator->SetFloat(WEAPON_NUM_FLOAT, static_cast<float>(_weaponNum));
}

void StickmanUnitAnimationHandler::OnWeaponChanged() {
  auto* animator = _animator.Get();
  if (!animator) return;
  const bool nuke = Unit() && Unit()->NukeMode();
  // With _weaponNum 3 this sends 1 in nuke mode and 3 again once the mode is off.
  animator->SetFloat(WEAPON_NUM_FLOAT, nuke ? PISTOL_WEAPON_NUM : static_cast<float>(_weaponNum));
}

void StickmanUnitAnimationHandler::PlayDamageAnimation(Projectile* projectile, int damage) {
  // Neither the projectile nor the damage is used: every hit fires the same trigger.
  if (auto* animator = _animator.Get()) animator->SetTrigger(DAMAGE_TRIGGER);
}

void StickmanUnitAnimationHandler::PlayShootAnimation() {
  if (auto* animator = _animator.Get()) animator->SetTrigger(SHOOT_TRIGGER);
}

void StickmanUnitAnimationHandler::SetWinAnimation(bool active) {
  if (auto* animator = _animator.Get()) animator->SetBool(WIN_BOOL, active);
}

void StickmanUnitAnimationHandler::SetAimAnimation(bool active) {
  if (auto* animator = _animator.Get()) animator->SetBool(AIM_BOOL, active);
}

}  // namespace fortfire
