#pragma once
#include "fortress/UnitAnimationHandler.h"

namespace platform { class Animator; }

namespace fortfire {

// Drives a stickman's animator: its weapon's pose family, aiming, winning, shots and hits.
class StickmanUnitAnimationHandler : public UnitAnimationHandler {
 public:
  static constexpr const char* WEAPON_NUM_FLOAT = "WeaponNum";
  static constexpr const char* AIM_BOOL = "Aim";
  static constexpr const char* WIN_BOOL = "Win";
  static constexpr const char* SHOOT_TRIGGER = "Shoot";
  static constexpr const char* DAMAGE_TRIGGER = "Damage";
  // The pose family of the flare gun held in nuke mode.
  static constexpr float PISTOL_WEAPON_NUM = 1.0f;

  static void Describe(platform::Reflect<StickmanUnitAnimationHandler>& r);

  void Awake() override;
  void Start() override;

  void PlayDamageAnimation(Projectile* projectile, int damage) override;
  void PlayShootAnimation() override;
  void SetWinAnimation(bool active) override;
  void SetAimAnimation(bool active) override;

 private:
  void OnWeaponChanged();

  int _weaponNum = 0;
  platform::Ref<platform::Animator> _animator;
};

}  // namespace fortfire
