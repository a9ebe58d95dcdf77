/*
 * Drives a helicopter's animator by triggers: appearing, shooting and taking damage each set one.
 * Awake finds the animator and subscribes to the unit's death, which disables the animator so that
 * it no longer moves the model. Without an animator these calls do nothing.
 */
#include "fortress/HelicopterAnimationHandler.h"

#include "damage/Live.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/data/Reflect.h"

namespace fortfire {

PLATFORM_COMPONENT(HelicopterAnimationHandler);

void HelicopterAnimationHandler::Describe(platform::Reflect<HelicopterAnimationHandler>& r) {
  r.Base<UnitAnimationHandler>();
}

void HelicopterAnimationHandler::Awake() {
  UnitAnimationHandler::Awake();
  _animator = GetComponent<platform::Animator>();
  if (auto* live = Live()) live->OnDeadEvent.Subscribe(this, &HelicopterAnimationHandler::OnDead);
}

void HelicopterAnimationHandler::PlayAppearAnimation() {
  if (auto* animator = _animator.Get()) animator->SetTrigger(APPEAR_ANIMATION_TRIGGER);
}

void HelicopterAnimationHandler::PlayShootAnimation() {
  if (auto* animator = _animator.Get()) animator->SetTrigger(SHOOT_TRIGGER);
}

// Neither the projectile nor the amount is used: any hit plays the same shake.
void HelicopterAnimationHandler::PlayDamageAnimation(Projectile* projectile, int damage) {
  if (auto* animator = _animator.Get()) animator->SetTrigger(DAMAGE_TRIGGER);
}

void HelicopterAnimationHandler::OnDead() {
  if (auto* animator = _animator.Get()) animator->SetEnabled(false);
}

}  // namespace fortfire
