#pragma once
#include <vector>

#include "ballistics/Blow.h"
#include "contracts/Cooldown.h"
#include "fortress/Unit.h"
#include "platform/math/Math.h"

namespace platform {
class AimConstraint;
class MeshRenderer;
class Transform;
}  // namespace platform

namespace fortfire {

class RagdollController;

// An infantry figure: hand-held weapons, an aiming pose blended by its aim rig, a flare gun in
// nuke mode, and on death a ragdoll whose colours fade: every body part fades from its own colour.
// The killing blow throws the loose body: a rifle shot knocks it back, a blast sends it flying.
// It grunts when hurt (not more often than its cooldown) and thuds when it dies.
class StickmanUnit : public Unit {
 public:
  static void Describe(platform::Reflect<StickmanUnit>& r);

  platform::Event<> OnWeaponChangedEvent;

  void Awake() override;
  void Aim() override;
  void StartAttack(std::vector<platform::Vector3> points, float angle, float radius) override;
  void OnDamageTaken(Projectile* projectile, int damage) override;
  void OnDead() override;
  void OnNukeModeChanged() override;
  void OnAttackEnd() override;

  platform::AimConstraint* AimRig() const { return _aimRig.Get(); }
  Weapon* FlareGun() const { return _flareGun.Get(); }
  RagdollController* Ragdoll() const { return _ragdollController.Get(); }
  std::vector<platform::MeshRenderer*> DeathRenderers() const;
  // Where the body is: the middle of its bones, or the unit's own place without any.
  platform::Vector3 BodyCentre() const;
  // The speed (metres a second) that a blow gives the dead body, before its lift and tumble.
  float ThrowSpeed(const Blow& blow) const;

 private:
  void RefreshWeapon();
  platform::Routine DeathEffectRoutine();
  void ThrowBody(const Blow& blow);

  platform::Ref<Weapon> _flareGun;
  std::vector<platform::Ref<platform::MeshRenderer>> _deathRenderers;
  std::vector<int> _deathMaterialIndexes;
  platform::Color _deathColor{0.25f, 0.25f, 0.25f, 1.0f};
  float _deathEffectDelay = 0.5f;
  float _deathEffectDuration = 1.0f;
  platform::Ref<platform::AimConstraint> _aimRig;
  platform::Ref<platform::Transform> _aimRigTarget;
  platform::Ref<RagdollController> _ragdollController;
  bool _refreshWeaponOnAttackEnd = false;
  // Speed of the thrown body for each unit of the shot kind's force: for a shot that struck
  // it, and for a blast at its centre (fading with distance).
  float _shotThrowSpeed = 2.5f;
  float _blastThrowSpeed = 8.0f;
  float _maxThrowSpeed = 16.0f;
  // How much upward push is added to the blow's own direction: bodies fly up as well as away.
  float _throwLift = 0.5f;
  SoundSO* _hurtSound = nullptr;
  Cooldown _hurtSoundCooldown{0.5f};
  SoundSO* _deathSound = nullptr;
};

}  // namespace fortfire
