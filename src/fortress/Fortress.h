#pragma once
#include <optional>
#include <string>
#include <vector>

#include "contracts/Range.h"
#include "ballistics/Trajectory.h"
#include "contracts/IPlayingCharacter.h"
#include "contracts/ITarget.h"
#include "contracts/FractionSide.h"
#include "contracts/IFortress.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Layers.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"
#include "platform/math/Math.h"

namespace platform {
class Material;
class ObjectPool;
class Transform;
template <class T> class Reflect;
}  // namespace platform

namespace fortfire {

class FortressableUnit;
class Projectile;
class ProjectileData;
class SoundPlayer;
class SoundSO;
class TrajectoryRenderer;
class Unit;
class UnitData;
class UnitPlace;

// One side of a battle: the player's base, an enemy fortress or a fortress fighting beside the
// player. It owns its unit places; its units are the living units standing on them. It spawns,
// merges and moves units, notices its defeat, dresses its units in the side's material and
// attacks as a whole: one aimed path becomes aim points and a spread radius for every unit's
// volleys, or, in nuke mode, flares that call down a cluster of bombs.
class Fortress : public platform::Behaviour, public IFortress, public ITarget, public IPlayingCharacter {
 public:
  static void Describe(platform::Reflect<Fortress>& r);

  platform::Event<> OnCanAttackEvent;
  platform::Event<> OnCantAttackEvent;
  platform::Event<> OnStartAttackEvent;
  platform::Event<> OnEndAttackEvent;
  platform::Event<> OnDefeatEvent;
  platform::Event<> OnPlacesChangedEvent;
  platform::Event<> OnUnitsChangedEvent;
  platform::Event<> OnNukeAttackEvent;
  platform::Event<> OnUnitsMergedEvent;

  void Awake() override;

  // --- places and units ---
  // Filled from the active places below the fortress on first use (and while empty).
  const std::vector<platform::Ref<UnitPlace>>& UnitsPlaces();
  void AddPlaces(const std::vector<UnitPlace*>& places);
  bool TryAddPlace(UnitPlace* place);
  bool TrySpawnUnit(UnitPlace* place, const UnitData* unitData);
  bool CanMergeUnits(FortressableUnit* firstUnit, FortressableUnit* secondUnit);
  // The result stands on the second unit's place; the first place becomes free.
  bool TryMergeUnits(FortressableUnit* firstUnit, FortressableUnit* secondUnit);
  bool CanSwitchUnitPlace(FortressableUnit* unit, UnitPlace* place);
  bool TrySwitchUnitPlace(FortressableUnit* unit, UnitPlace* place);

  FractionSide Fraction() const override { return _fraction; }
  std::vector<Unit*> Units() const override;
  std::vector<IArmedUnit*> ArmedUnits() const override;
  int Level() const;
  int ProjectilesCount() const;
  platform::Material* UnitsViewMaterial() const;
  platform::Material* SkinMaterial() const { return _skinMaterial; }
  void SetSkinMaterial(platform::Material* material);
  bool CanMerge() const { return _canMerge; }
  void SetCanMerge(bool value) { _canMerge = value; }
  int MaxUnitsCount() const { return _maxUnitsCount; }

  // --- battle side ---
  platform::Event<>& StartAttackEvent() override { return OnStartAttackEvent; }
  platform::Event<>& EndAttackEvent() override { return OnEndAttackEvent; }
  platform::Event<>& DefeatEvent() override { return OnDefeatEvent; }
  std::vector<Projectile*> LaunchedProjectiles() const override;
  platform::Transform& Transform() const override;
  platform::Transform& CameraTargetPoint() const override;
  ITarget* Target() const override { return _target.Get(); }
  void SetTarget(ITarget* target) override { _target = target; }
  bool IsCanAttack() const override { return _isCanAttack; }
  void SetIsCanAttack(bool value) override;
  bool IsAttacks() const override;
  // True when no unit lives. The first check of a side that never had a living unit raises
  // the defeat, so a battle against an empty fortress still ends.
  bool IsDefeat() const override;
  void Win() override;
  platform::Vector3 Position() const override;

  // --- attack ---
  platform::Vector3 AimDirection() const;
  void SetAimDirection(const platform::Vector3& direction);
  void TryStartAiming();
  void TryStopAiming();
  // Builds the aim path from the trajectory source with `direction` and launch speed `power`
  // and fires along it.
  void TryAttack(const platform::Vector3& direction, float power);
  // Fires along CurrentAttackTrajectory.
  void TryAttack();
  bool NukeMode() const { return _nukeMode; }
  void SetNukeMode(bool value);
  bool NukeAttackStarted() const { return _nukeAttackStarted; }

  // The target fortress's living units the path passes over (each one unit above its root), in
  // the order the path reaches them; else the path's end alone.
  std::vector<platform::Vector3> GetAimPoints(const Trajectory& trajectory) const;
  // The spread of the volleys for these aim points of `trajectory`.
  float GetAttackRadius(const std::vector<platform::Vector3>& aimPoints, const Trajectory& trajectory) const;
  // Where the aim path ends: its hit point, or its last sample when it hit nothing.
  static platform::Vector3 EndPoint(const Trajectory& trajectory);

  const std::optional<Trajectory>& CurrentAttackTrajectory() const { return _currentAttackTrajectory; }
  void SetCurrentAttackTrajectory(std::optional<Trajectory> trajectory) {
    _currentAttackTrajectory = std::move(trajectory);
  }
  const std::optional<Trajectory>& PreviousAttackTrajectory() const { return _previousAttackTrajectory; }
  platform::Vector3 TrajectorySourcePoint() const;
  const Range& AttackAngleInterval() const { return _attackAngleInterval; }
  const Range& AttackDistanceInterval() const { return _attackDistanceInterval; }
  const Range& AttackPowerInterval() const { return _attackPowerInterval; }
  // What the aim path stops at: the scenery, and against a boss also the boss's own body (its hit
  // boxes), so a shot aimed at the boss ends on it rather than on the ground behind it.
  platform::LayerMask HitLayers() const;
  // True when the path ends on the body of the target it is aimed at.
  bool EndsOnTarget(const Trajectory& trajectory) const;
  // The aim being drawn while the player pulls, and the last shot's path kept as a guide.
  TrajectoryRenderer* CurrentTrajectoryRenderer() const { return _currentTrajectoryRenderer.Get(); }
  TrajectoryRenderer* PreviousTrajectoryRenderer() const { return _previousTrajectoryRenderer.Get(); }

  static constexpr int AIM_POINTS_FIRST_SAMPLE = 5;
  // The most bombs one nuke may drop (each is a pooled projectile of its own).
  static constexpr float MAX_NUKES_COUNT = 100.0f;
  static constexpr float AIM_MAX_Y_DISTANCE = 4.0f;

 private:
  std::vector<FortressableUnit*> FortressableUnits() const;
  void CollectPlaces();
  void ValidateData();
  void WatchUnit(Unit* unit);
  void OnUnitDead();
  platform::Routine WaitAttackEndRoutine();
  void LaunchNuke();
  void OnNukeHit();
  platform::Routine WaitNukeEndRoutine(long attack);
  void EndNukeAttack();

  FractionSide _fraction = FractionSide::PlayerFortress;
  platform::Material* _unitsViewMaterial = nullptr;
  SoundSO* _mergeSound = nullptr;
  SoundSO* _spawnSound = nullptr;
  platform::Ref<SoundPlayer> _soundPlayer;
  std::vector<platform::Ref<UnitPlace>> _unitsPlaces;
  platform::Material* _skinMaterial = nullptr;
  bool _canMerge = true;
  int _maxUnitsCount = 0;
  platform::Ref<ITarget> _target;
  mutable bool _defeatReported = false;

  platform::Ref<platform::Transform> _trajectorySourcePoint;
  float _aimMaxZDistance = 1.5f;
  float _minAttackRadius = 2.0f;
  float _bigAttackRadius = 6.0f;
  float _noTargetsMaxRadius = 9.0f;
  platform::LayerMask _hitLayers;
  platform::LayerMask _bossHitLayers;
  platform::Ref<TrajectoryRenderer> _currentTrajectoryRenderer;
  platform::Ref<TrajectoryRenderer> _previousTrajectoryRenderer;
  int _bigAttackRadiusCount = 10;
  Range _attackAngleInterval{20.0f, 70.0f};
  Range _attackDistanceInterval{20.0f, 80.0f};
  const ProjectileData* _nukeFireProjectile = nullptr;
  const ProjectileData* _nukeProjectile = nullptr;
  float _nukeDropHeight = 30.0f;
  float _nukeLaunchForce = 10.0f;
  float _nukesCount = 0.0f;
  std::vector<platform::Vector3> _nukePoints;
  float _nukeRadius = 1.0f;
  // Pool of the explosion shown at the first bomb's hit; none when empty.
  std::string _nukeExplosionFXPool;
  platform::Ref<platform::ObjectPool> _objectPooler;

  platform::Ref<Projectile> _launchedNuke;
  platform::Event<>::Token _nukeHitToken = 0;
  // Tells one nuke from the next, so a pooled bomb reused later cannot end a later attack.
  long _nukeAttack = 0;
  bool _nukeEndPending = false;
  bool _attackInProgress = false;
  bool _isCanAttack = false;
  bool _nukeMode = false;
  bool _nukeAttackStarted = false;
  std::optional<Trajectory> _currentAttackTrajectory;
  std::optional<Trajectory> _previousAttackTrajectory;
  Range _attackPowerInterval;
};

}  // namespace fortfire
