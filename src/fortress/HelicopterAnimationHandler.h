#pragma once
#include "fortress/UnitAnimationHandler.h"

namespace platform { class Animator; }

namespace fortfire {

// A helicopter flies in by its animator, which also hovers it, recoils it on shots and shakes
// it on hits; the animator stops when it dies.
class HelicopterAnimationHandler : public UnitAnimationHandler {
 public:
  static constexpr const char* APPEAR_ANIMATION_TRIGGER = "Appear";
  static constexpr const char* SHOOT_TRIGGER = "Shoot";
  static constexpr const char* DAMAGE_TRIGGER = "Damage";
  static void Describe(platform::Reflect<HelicopterAnimationHandler>& r);

  void Awake() override;
  void PlayAppearAnimation() override;
  void PlayShootAnimation() override;
  void PlayDamageAnimation(Projectile* projectile, int damage) override;

 private:
  void OnDead();
  platform::Ref<platform::Animator> _animator;
};

}  // namespace fortfire
