#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform {
class Animator;
template <class T> class Reflect;
}  // namespace platform

namespace fortfire {

class CharacterMovement;

// Plays the monster's clips: walking while it moves, a blow, a throw, a flinch and a fall.
class KaijuAnimationHandler : public platform::Behaviour {
 public:
  static constexpr const char* MOVE_BOOL = "IsMoving";
  static constexpr const char* ATTACK_TRIGGER = "Attack";
  static constexpr const char* ATTACK_NUMBER_INT = "AttackNumber";
  static constexpr const char* FAR_ATTACK_TRIGGER = "FarAttack";
  static constexpr const char* DAMAGE_TRIGGER = "Damage";
  static constexpr const char* DEAD_BOOL = "IsDead";
  static constexpr int DAMAGE_LAYER = 1;
  static constexpr const char* DAMAGE_ANIMATION_NAME = "Damage";

  static void Describe(platform::Reflect<KaijuAnimationHandler>& r);

  void Awake() override;
  void Update() override;

  void PlayAttackAnimation();
  void PlayFarAttackAnimation(int animationNumber);
  // A flinch, unless one is playing already.
  void PlayDamageAnimation();
  void PlayDeadAnimation();

  platform::Animator* Animator() const { return _animator.Get(); }

 private:
  platform::Ref<CharacterMovement> _movement;
  platform::Ref<platform::Animator> _animator;
};

}  // namespace fortfire
