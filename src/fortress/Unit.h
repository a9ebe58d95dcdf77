#pragma once
#include <optional>
#include <vector>

#include "contracts/Range.h"
#include "ballistics/Trajectory.h"
#include "contracts/FractionSide.h"
#include "contracts/IArmedUnit.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Layers.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"
#include "platform/math/Math.h"

namespace platform {
class Collider;
class Container;
class ObjectPool;
template <class T> class Reflect;
}  // namespace platform

namespace fortfire {

class DetachablePart;
class Live;
class Muzzle;
class Projectile;
class ProjectileData;
class SoundPlayer;
class SoundSO;
class UnitAnimationHandler;
class UnitData;
class UnitStatesController;
class Weapon;

// One fighter on a unit place: its kind, health, weapons and volleys, aim, nuke mode, the parts
// that fly off it, and the routine that fires its volleys. Kinds derive from it.
class Unit : public platform::Behaviour, public IArmedUnit {
 public:
  static constexpr int LAYER = 8;

  static void Describe(platform::Reflect<Unit>& r);

  platform::Event<> OnShootEvent;
  platform::Event<> OnNukeModeChangedEvent;

  void Awake() override;

  virtual void Aim() = 0;
  // Called on every living unit when its fortress attacks; `points` are world aim points.
  void StartAttack(std::vector<platform::Vector3> points, float angle, float radius) override;
  virtual void OnAttackEnd() {}
  virtual void OnNukeModeChanged() {}
  virtual void OnStartNukeMode() {}
  virtual void OnStopNukeMode() {}
  virtual void OnDamageTaken(Projectile* projectile, int damage);
  virtual void OnDead();

  const UnitData* Data() const { return _data; }
  // Applies the kind's health (or the unit's override) and heals the unit fully.
  void SetData(const UnitData* data);
  const platform::Vector3& AimDirection() const override { return _aimDirection; }
  void SetAimDirection(const platform::Vector3& direction) override;
  bool NukeMode() const { return _nukeMode; }
  void SetNukeMode(bool value);
  int ShootsCount() const;
  void TryDetachPart(DetachablePart& part);
  // Plays `sound` once where the unit is now, to its end whatever becomes of the unit. Nothing
  // without a sound or a player on the unit, and nothing from the player's helpers.
  void PlayUnitSound(const SoundSO* sound);
  // The helpers fight alongside in silence, so the player hears only their own side.
  bool MakesSound() const { return _fraction != FractionSide::PlayerHelperFortress; }
  SoundPlayer* UnitSoundPlayer() const { return _soundPlayer.Get(); }

  float DragDuration() const { return _dragDuration; }
  std::vector<Weapon*> DefaultWeapons() const;
  std::vector<Weapon*> CurrentWeapons() const;
  FractionSide Fraction() const override { return _fraction; }
  void SetFraction(FractionSide fraction) override { _fraction = fraction; }
  std::vector<Projectile*> LaunchedProjectiles() const override;
  const ProjectileData* SpecialProjectile() const { return _specialProjectile; }
  void SetSpecialProjectile(const ProjectileData* data) { _specialProjectile = data; }
  fortfire::Live* Live() const { return _live.Get(); }
  UnitStatesController* StatesController() const { return _statesController.Get(); }
  UnitAnimationHandler* AnimationHandler() const { return _animationHandler.Get(); }
  Projectile* NukeFire() const { return _nukeFire.Get(); }
  const std::optional<Range>& AttackPowerRange() const { return _attackPowerRange; }
  void SetAttackPowerRange(std::optional<Range> range) { _attackPowerRange = range; }
  bool IsAttacks() const override { return _isAttacks; }
  platform::GameObject& UnitObject() const override { return gameObject(); }
  // Through the unit's own state machine; nothing without one.
  void SetStateAiming() override;
  void SetStateIdle() override;
  const platform::Vector3& DragPosition() const { return _dragPosition; }
  void SetDragPosition(const platform::Vector3& position) { _dragPosition = position; }
  int HealthOverride() const { return _healthOverride; }

 protected:
  platform::Routine ShootingAttackRoutine(std::vector<platform::Vector3> points, float angle, float radius);
  Projectile* GetProjectile(const ProjectileData& projectileData);
  Trajectory GetRandomAttackTrajectory(const std::vector<platform::Vector3>& points,
                                       const platform::Vector3& launchPoint, float angle, float radius) const;
  void SetCurrentWeapons(std::vector<platform::Ref<Weapon>> weapons) { _currentWeapons = std::move(weapons); }
  void SetIsAttacks(bool value) { _isAttacks = value; }

 private:
  platform::Routine CountedVolleyRoutine(size_t weaponIndex, std::vector<platform::Vector3> points, float angle,
                                         float radius);
  platform::Routine WeaponShootRoutine(size_t weaponIndex, std::vector<platform::Vector3> points, float angle,
                                       float radius);
  void Shoot(const Muzzle& muzzle, const platform::Vector3& direction, float power,
             const ProjectileData& projectileData);
  bool AnyLaunchedFlying() const;

  UnitData* _defaultData = nullptr;
  std::vector<platform::Ref<Weapon>> _weapons;
  Range _shootAngleError{-5.0f, 5.0f};
  platform::LayerMask _hitLayers;
  float _dragDuration = 0.15f;
  Range _partsFlyAwayForce{1.0f, 2.0f};
  int _healthOverride = 0;
  bool _debug = false;
  platform::Container* _container = nullptr;
  platform::Ref<platform::ObjectPool> _objectPooler;
  platform::Ref<platform::Collider> _collider;
  platform::Ref<SoundPlayer> _soundPlayer;
  const UnitData* _data = nullptr;
  std::vector<platform::Ref<DetachablePart>> _detachableParts;
  platform::Vector3 _aimDirection{0.0f};
  bool _nukeMode = false;
  std::vector<platform::Ref<Weapon>> _currentWeapons;
  FractionSide _fraction = FractionSide::PlayerFortress;
  std::vector<platform::Ref<Projectile>> _launchedProjectiles;
  const ProjectileData* _specialProjectile = nullptr;
  platform::Ref<fortfire::Live> _live;
  platform::Ref<UnitStatesController> _statesController;
  platform::Ref<UnitAnimationHandler> _animationHandler;
  platform::Ref<Projectile> _nukeFire;
  std::optional<Range> _attackPowerRange;
  bool _isAttacks = false;
  int _volleysFiring = 0;  // volleys of the current attack still between shots
  platform::Vector3 _dragPosition{0.0f};
};

}  // namespace fortfire
