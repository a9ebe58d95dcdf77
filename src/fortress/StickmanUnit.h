#pragma once
#include <vector>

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
class StickmanUnit : public Unit {
 public:
  static void Describe(platform::Reflect<StickmanUnit>& r);

  platform::Event<> OnWeaponChangedEvent;

  void Awake() override;
  void Aim() override;
  void StartAttack(std::vector<platform::Vector3> points, float angle, float radius) override;
  void OnDead() override;
  void OnNukeModeChanged() override;
  void OnAttackEnd() override;

  platform::AimConstraint* AimRig() const { return _aimRig.Get(); }
  Weapon* FlareGun() const { return _flareGun.Get(); }
  RagdollController* Ragdoll() const { return _ragdollController.Get(); }
  std::vector<platform::MeshRenderer*> DeathRenderers() const;

 private:
  void RefreshWeapon();
  platform::Routine DeathEffectRoutine();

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
};

}  // namespace fortfire
