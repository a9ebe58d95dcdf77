#pragma once
#include <string>

#include "contracts/Range.h"
#include "effects/AnimationProperties.h"
#include "contracts/FractionSide.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Layers.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"
#include "platform/math/Math.h"
#include "platform/pool/IPoolable.h"

namespace platform {
class Collider;
class ObjectPool;
class Rigidbody;
class Transform;
struct RaycastHit;
template <class T> class Reflect;
}  // namespace platform

namespace fortfire {

class ProjectileData;
class ProjectileHit;
class SoundPlayer;
class SoundSO;

// A pooled physics shot: flies under gravity after its launch, looks ahead for obstacles every
// physics step and lets its hit strategy decide whom to damage. Every shot ends: on a consumed
// hit, at the end of its lifetime, or when it falls below its kill height.
class Projectile : public platform::Behaviour, public platform::IPoolable {
 public:
  // Lifetime of a kind that sets none: a little longer than any sampled trajectory.
  static constexpr float DEFAULT_LIFETIME = 15.0f;
  static constexpr float DEFAULT_KILL_HEIGHT = -50.0f;

  static void Describe(platform::Reflect<Projectile>& r);

  void Awake() override;
  void OnDisable() override;
  void FixedUpdate() override;
  // Taken again: nothing of the last flight (its state, its spin, its trail) carries over.
  void OnTakenFromPool() override;

  void Initialize(const ProjectileData* data, FractionSide fraction);
  // `force` is the launch speed along `direction`; the shot turns to face `direction`.
  void Launch(const platform::Vector3& direction, float force);
  // Stops the shot and hands it back to its pool.
  virtual void Release();

  platform::Event<> OnHitEvent;

  const ProjectileData* Data() const { return _data; }
  FractionSide Fraction() const { return _fraction; }
  const platform::Vector3& HitPoint() const { return _hitPoint; }
  bool IsFlying() const { return _isFlying; }
  bool IsDamaged() const { return _isDamaged; }
  void SetIsDamaged(bool value) { _isDamaged = value; }
  platform::Rigidbody* Rigidbody() const { return _rigidbody.Get(); }
  // How this shot deals its damage (none when the template has no strategy).
  ProjectileHit* Hit() const { return _hit.Get(); }
  platform::LayerMask HitLayers() const { return _hitLayers; }
  float Lifetime() const;

 private:
  bool Animating() const;
  void TryHit();
  void TryPlayHitFX(const platform::RaycastHit& hit);
  void Turn();

  platform::Ref<platform::Rigidbody> _rigidbody;
  platform::Ref<platform::Transform> _model;
  bool _hitDetection = true;
  float _hitDelay = 0.15f;
  float _detectionDistance = 0.5f;
  float _detectionOffset = 0.0f;
  float _detectionRadius = 0.2f;
  platform::LayerMask _hitLayers;
  std::string _hitFXPool;
  std::string _decalFXPool;
  platform::LayerMask _decalLayers;
  SoundSO* _hitSound = nullptr;
  // Heard from the launch while the shot flies (a falling bomb's whistle); cut off by its end.
  SoundSO* _flightSound = nullptr;
  AnimationProperties _appearAnimation;
  bool _rotateInFlyDirection = false;
  bool _onLaunchTorque = false;
  Range _launchTorque;
  float _cooldown = 0.0f;
  float _killHeight = DEFAULT_KILL_HEIGHT;

  platform::Ref<platform::ObjectPool> _objectPool;
  platform::Ref<ProjectileHit> _hit;
  platform::Ref<SoundPlayer> _soundPlayer;
  platform::Ref<platform::Collider> _collider;
  platform::Vector3 _originScale{1.0f};
  float _lounchTime = -100.0f;
  const ProjectileData* _data = nullptr;
  FractionSide _fraction = FractionSide::PlayerFortress;
  platform::Vector3 _hitPoint{0.0f};
  bool _isFlying = false;
  bool _isDamaged = false;
};

}  // namespace fortfire
