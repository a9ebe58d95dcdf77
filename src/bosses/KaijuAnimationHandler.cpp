/*
 * Drives the Animator found among the children from the monster's movement and from direct calls.
 * Update copies the moving flag each frame, while attacks and flinches are one-shot triggers and
 * death is a bool that nothing here resets. Without an animator each of these does nothing.
 */
#include "bosses/KaijuAnimationHandler.h"

#include "bosses/CharacterMovement.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/data/Reflect.h"

namespace fortfire {

PLATFORM_COMPONENT(KaijuAnimationHandler);

void KaijuAnimationHandler::Describe(platform::Reflect<KaijuAnimationHandler>&) {}

void KaijuAnimationHandler::Awake() {
  _movement = GetComponent<CharacterMovement>();
  _animator = GetComponentInChildren<platform::Animator>();
}

void KaijuAnimationHandler::Update() {
  auto* animator = _animator.Get();
  auto* movement = _movement.Get();
  if (animator && movement) animator->SetBool(MOVE_BOOL, movement->IsMoving());
}

void KaijuAnimationHandler::PlayAttackAnimation() {
  if (auto* animator = _animator.Get()) animator->SetTrigger(ATTACK_TRIGGER);
}

void KaijuAnimationHandler::PlayFarAttackAnimation(int animationNumber) {
  auto* animator = _animator.Get();
  if (!animator) return;
  // The number goes in before the trigger, so the transition the trigger sets off already sees
  // which throw to play.
  animator->SetInteger(ATTACK_NUMBER_INT, animationNumber);
  animator->SetTrigger(FAR_ATTACK_TRIGGER);
}

void KaijuAnimationHandler::PlayDamageAnimation() {
  auto* animator = _animator.Get();
  if (!animator) return;
  const auto* controller = animator->controller();
  // Layer 1 exists only when there are at least two layers: with one, 1 > 1 is false and the state
  // query is skipped. The trigger is then set without the check for a running flinch.
  const bool hasDamageLayer = controller && static_cast<int>(controller->layers.size()) > DAMAGE_LAYER;
  if (hasDamageLayer && animator->GetCurrentState(DAMAGE_LAYER).IsName(DAMAGE_ANIMATION_NAME)) return;
  animator->SetTrigger(DAMAGE_TRIGGER);
}

void KaijuAnimationHandler::PlayDeadAnimation() {
  if (auto* animator = _animator.Get()) animator->SetBool(DEAD_BOOL, true);
}

}  // namespace fortfire
