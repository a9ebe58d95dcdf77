#pragma once
#include <optional>
#include <string>
#include <vector>

#include "ballistics/Trajectory.h"
#include "bosses/FarAttack.h"
#include "bosses/NPC.h"
#include "bosses/ProjectileColor.h"
#include "contracts/IAlive.h"
#include "contracts/IDamagable.h"
#include "contracts/ITarget.h"
#include "contracts/Range.h"
#include "platform/core/Layers.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"
#include "platform/routine/Routine.h"

namespace platform {
class Container;
class ObjectPool;
template <class T> class Reflect;
}  // namespace platform

namespace fortfire {

class DamagableEnvironment;
class IGameState;
class IShaker;
class KaijuAnimationHandler;
class KaijuStatesController;
class Projectile;
class RagdollController;
class Unit;

// The giant monster. While the battle goes on it walks to the nearest standing tower and
// smashes it, then the next; on its turn it stands, picks up a projectile and throws it along
// a ballistic arc at the player's fortress, and its turn ends when the projectile has landed.
// Only the player's projectiles hurt it; it falls as a ragdoll when its health runs out.
class Kaiju : public NPC, public IAlive, public IDamagable {
 public:
  static void Describe(platform::Reflect<Kaiju>& r);

  platform::Event<> OnStartAttackEvent;
  platform::Event<> OnEndAttackEvent;
  platform::Event<> OnDefeatEvent;

  void Awake() override;
  void Start() override;

  // --- health ---
  int MaxHealth() const override { return _maxHealth; }
  void SetMaxHealth(int value) override { _maxHealth = value; }
  int Health() const override { return _health; }
  // Clamped to 0 .. MaxHealth; at 0 the monster dies.
  void SetHealth(int value) override;
  bool IsDead() const override { return _isDead; }
  bool IsDefeat() const { return _isDead; }
  platform::GameObject& SceneObject() const override { return gameObject(); }
  IAlive* Alive() const override { return const_cast<Kaiju*>(this); }
  // Only the player's projectiles hurt it, and only while it lives.
  bool TryTakeDamage(Projectile* projectile, int damage) override;

  // --- the battle side ---
  ITarget* Target() const { return _target.Get(); }
  void SetTarget(ITarget* target) { _target = target; }
  // Melee readiness: alive, a tower chosen, and the last blow at least one rhythm ago.
  bool IsCanAttack() const;
  // True starts its turn (the throw); false ends the turn's state and sends it back to its towers.
  void SetIsCanAttack(bool value);
  bool IsAttacks() const { return _isAttacks; }
  // Raises the start of an attack for true and its end for false, on every assignment.
  void SetIsAttacks(bool value);
  std::vector<Projectile*> LaunchedProjectiles() const;
  const std::optional<Trajectory>& AttackTrajectory() const { return _attackTrajectory; }
  void Win() {}

  // --- the melee cycle ---
  // Chooses the nearest standing tower and walks to it; nothing when dead or no tower stands.
  void StartAttack();
  // One blow when ready.
  void TryAttack();
  DamagableEnvironment* TryGetNearestAiveTower() const;
  DamagableEnvironment* TargetTower() const { return _targetTower.Get(); }
  float LastAttackTime() const { return _lastAttackTime; }
  float AttackDistance() const { return _attackDistance; }
  // With every tower down it closes in on what it throws at, up to this distance (0: it stays).
  float AdvanceDistance() const { return _advanceDistance; }
  // Where it walks to: its tower, or with none left the point `AdvanceDistance` short of its
  // target on the line to it.
  platform::Vector3 Destination() const;
  // Ground distance from the monster to its target (infinite without one).
  float DistanceToTarget() const;
  int TowersStanding() const;
  // The current state's name, for inspection.
  std::string StateName() const;
  // The state machine's step for a standing tower reached: true once the tower has fallen.
  bool TakeTowerFallen();

  // --- the throw ---
  // Picks a throw at random and plays its clip; the clip's events pick up and throw.
  void StartLongAttack();
  const FarAttack* CurrentFarAttack() const { return _currentFarAttack; }

  // --- animation events ---
  void Hit();
  void PickUp();
  void Throw();

  // --- run by the states ---
  void BeginFarAttack();
  void EndFarAttack();
  void BeginMeleeAttack();
  void EndMeleeAttack();
  void Die();

  KaijuStatesController* StatesController() const { return _statesController.Get(); }
  KaijuAnimationHandler* AnimationHandler() const { return _animationHandler.Get(); }
  fortfire::RagdollController* RagdollController() const { return _ragdollController.Get(); }

 private:
  void ValidateData() const;
  void SetIsDead(bool value);
  // A turn that throws nothing still starts and ends, so the battle goes on.
  void SkipThrow(const char* why);
  void CorrectAim(const platform::Vector3& source, const platform::Vector3& targetPosition);
  Projectile* TakeProjectile(const FarAttack& attack);
  void ShakeCamera(bool heavy) const;
  platform::Routine FarAttackRoutine();
  platform::Routine MeleeAttackRoutine();
  platform::Routine WaitAttacksEndRoutine();

  int _maxHealth = 1000;
  int _damage = 50;
  float _attackDistance = 4.0f;
  float _attackDelay = 2.0f;
  float _farAttackDelay = 1.0f;
  float _farAttackAimDistance = 3.0f;
  Range _attackDistanceInterval{30.0f, 40.0f};
  // How far past (+) or short of (-) the target a throw is sized to land.
  Range _throwMissInterval{0.0f, 0.0f};
  float _advanceDistance = 0.0f;
  platform::LayerMask _hitLayers;
  std::vector<FarAttack> _farAttacks;
  ProjectileColor _projectileColor = ProjectileColor::Blue;
  std::vector<platform::Ref<DamagableEnvironment>> _targetTowers;
  platform::Ref<platform::ObjectPool> _objectPooler;
  platform::Container* _container = nullptr;

  platform::Ref<KaijuStatesController> _statesController;
  platform::Ref<KaijuAnimationHandler> _animationHandler;
  platform::Ref<fortfire::RagdollController> _ragdollController;
  platform::Ref<IGameState> _gameState;
  const FarAttack* _currentFarAttack = nullptr;
  platform::Ref<DamagableEnvironment> _targetTower;
  float _lastAttackTime = -100.0f;
  std::vector<platform::Ref<Projectile>> _launchedProjectiles;
  platform::Ref<ITarget> _target;
  std::optional<Trajectory> _attackTrajectory;
  int _health = 0;
  bool _isCanAttack = false;
  bool _isDead = false;
  bool _isAttacks = false;
  // A throw clip is playing and has not thrown yet: at most one at a time.
  bool _throwPending = false;
  bool _towerFallen = false;
  bool _inBattle = false;
  platform::RoutineHandle _farAttackRoutine;
  platform::RoutineHandle _meleeAttackRoutine;
};

}  // namespace fortfire
