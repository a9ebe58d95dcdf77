#pragma once
#include "fortress/UnitAnimationHandler.h"
#include "platform/tween/Sequence.h"

namespace platform { class Animator; }

namespace fortfire {

class CustomAnimation;
class IShaker;

// A war machine breathes (pulses in scale) while idle, shakes and plays its hit animation when
// struck, and stops breathing for good when it dies. Its animator (when it has one) recoils the
// body on every shot and shakes it on every hit.
class TechnicUnitAnimationHandler : public UnitAnimationHandler {
 public:
  static constexpr const char* SHOOT_TRIGGER = "Shoot";
  static constexpr const char* DAMAGE_TRIGGER = "Damage";

  static void Describe(platform::Reflect<TechnicUnitAnimationHandler>& r);

  void Awake() override;
  void OnDestroy() override;

  // Starting the loop again replaces the running one; a dead machine does not breathe.
  void SetIdleAnimation(bool active) override;
  void PlayDamageAnimation(Projectile* projectile, int damage) override;
  void PlayShootAnimation() override;
  void SetWinAnimation(bool active) override;
  bool IsBreathing() const { return _idleSequence && _idleSequence->IsActive(); }

 private:
  void StopIdle();
  void OnDead();

  AnimationProperties _breathAnimation;
  AnimationProperties _exhalationAnimation;
  float _breathScaleMultyply = 1.05f;
  platform::Ref<CustomAnimation> _damageAnimation;
  platform::Vector3 _originModelScale{1.0f};
  platform::Ref<IShaker> _shaker;
  platform::SequencePtr _idleSequence;
  platform::Ref<platform::Animator> _animator;
};

}  // namespace fortfire
