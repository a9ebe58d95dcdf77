#pragma once
#include <optional>
#include <vector>

#include "ballistics/Trajectory.h"
#include "bosses/Boss.h"
#include "contracts/Range.h"
#include "platform/core/Layers.h"
#include "platform/math/Math.h"
#include "platform/routine/Routine.h"

namespace platform {
class Container;
template <class T> class Reflect;
}  // namespace platform

namespace fortfire {

class IArmedUnit;
class IGameState;
class UnitBossStates;

// A boss that is one heavy armed unit. On its turn it draws a shot, swings its aim to it over a
// fixed time, pauses and fires its unit's volleys at the player's units along that path; then
// the aim swings back to rest.
class UnitBoss : public Boss {
 public:
  // Where the power range is worked out, unless the angle range lies elsewhere.
  static constexpr float REFERENCE_ANGLE = 45.0f;
  static constexpr int AIM_POINTS_FIRST_SAMPLE = 5;
  static constexpr float AIM_MAX_Y_DISTANCE = 4.0f;
  // How far below a monster's hit point the shots go: its body, not its skin.
  static constexpr float KAIJU_AIM_DROP = 2.0f;

  static void Describe(platform::Reflect<UnitBoss>& r);

  void Awake() override;
  void Start() override;

  std::vector<Projectile*> LaunchedProjectiles() const override;
  ITarget* Target() const override { return _target.Get(); }
  void SetTarget(ITarget* target) override { _target = target; }
  bool IsCanAttack() const override { return _isCanAttack; }
  // True starts its turn (aim, pause, fire); false sends it idle.
  void SetIsCanAttack(bool value) override;
  bool IsAttacks() const override;
  bool IsDefeat() const override;

  // Builds the shot's path from the launch point and fires along it.
  void TryAttack(const platform::Vector3& direction, float power);
  // Fires along the current path; nothing while the unit is still firing, or once beaten.
  void TryAttack();
  std::vector<platform::Vector3> AimPoints(const Trajectory& trajectory) const;

  const Range& AttackAngleRange() const { return _attackAngleRange; }
  const Range& AttackPowerRange() const { return _attackPowerRange; }
  float AttackDelay() const { return _attackDelay; }
  float AimDuration() const { return _aimDuration; }
  IArmedUnit* Unit() const { return _unit.Get(); }
  platform::Vector3 TrajectorySourcePoint() const;

  // --- run by the attack state ---
  void BeginAttack();
  void AimBack();

 private:
  void ValidateData() const;
  void OnUnitDead();
  platform::Routine AttackRoutine();
  platform::Routine AimRoutine(platform::Vector3 targetDirection);
  platform::Routine WaitAttackEndRoutine();
  bool IsPlaying() const;

  float _aimDuration = 1.0f;
  float _attackDelay = 0.5f;
  platform::Ref<platform::Transform> _trajectorySourcePoint;
  float _aimMaxZDistance = 1.5f;
  float _attackRadius = 2.0f;
  platform::LayerMask _hitLayers;
  Range _attackAngleRange{30.0f, 60.0f};
  Range _attackDistanceRange{30.0f, 50.0f};
  platform::Container* _container = nullptr;

  platform::Ref<UnitBossStates> _statesController;
  platform::Ref<IArmedUnit> _unit;
  bool _isCanAttack = false;
  platform::Ref<ITarget> _target;
  Range _attackPowerRange;
  platform::Ref<IGameState> _gameState;
  std::optional<Trajectory> _attackTrajectory;
  platform::RoutineHandle _attackRoutine;
};

}  // namespace fortfire
