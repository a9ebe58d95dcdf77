/*
 * Flies a pooled shot from its launch to its return to the pool. Launch aims and pushes the body,
 * marks the shot as flying and schedules Release for the end of its lifetime. From then on
 * FixedUpdate checks the kill height, waits out the hit delay, casts ahead and turns the shot
 * along its flight. The ProjectileHit found in Awake decides whether a hit is consumed; if so,
 * effects play, listeners are told and Release ends the flight. _isFlying gates each physics step,
 * and _isDamaged chooses between a decal and a vibration.
 */
#include "ballistics/Projectile.h"

#include "ballistics/ProjectileData.h"
#include "ballistics/ProjectileHit.h"
#include "ballistics/PoolableParticleSystem.h"
#include "platform/core/GameObject.h"
#include "platform/data/Reflect.h"
#include "platform/log/Log.h"
#include "platform/math/MathUtils.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/pool/ObjectPool.h"
#include "platform/render/ParticleSystem.h"
#include "platform/random/Random.h"
#include "platform/routine/Time.h"
#include "platform/tween/TransformTweens.h"
#include "services/SoundPlayer.h"
#include "services/SoundSO.h"
#include "services/Vibration.h"

namespace fortfire {

PLATFORM_COMPONENT(Projectile);

void Projectile::Describe(platform::Reflect<Projectile>& r) {
  r.Field("_rigidbody", &Projectile::_rigidbody);
  r.Field("_model", &Projectile::_model);
  r.Field("_hitDetection", &Projectile::_hitDetection);
  r.Field("_hitDelay", &Projectile::_hitDelay);
  r.Field("_detectionDistance", &Projectile::_detectionDistance);
  r.Field("_detectionOffset", &Projectile::_detectionOffset);
  r.Field("_detectionRadius", &Projectile::_detectionRadius);
  r.Field("_hitLayers", &Projectile::_hitLayers);
  r.Field("_hitFXPool", &Projectile::_hitFXPool);
  r.Field("_decalFXPool", &Projectile::_decalFXPool);
  r.Field("_decalLayers", &Projectile::_decalLayers);
  r.Field("_hitSound", &Projectile::_hitSound);
  r.Field("_flightSound", &Projectile::_flightSound);
  r.Field("_appearAnimation", &Projectile::_appearAnimation);
  r.Field("_rotateInFlyDirection", &Projectile::_rotateInFlyDirection);
  r.Field("_onLaunchTorque", &Projectile::_onLaunchTorque);
  r.Field("_launchTorque", &Projectile::_launchTorque);
  r.Field("_cooldown", &Projectile::_cooldown);
  r.Field("_killHeight", &Projectile::_killHeight);
  r.Inject(&Projectile::_objectPool, "_objectPool");
  r.Property("IsFlying", &Projectile::IsFlying);
  r.Property("IsDamaged", &Projectile::IsDamaged);
}

void Projectile::Awake() {
  _hit = GetComponent<ProjectileHit>();
  _soundPlayer = GetComponent<SoundPlayer>();
  _collider = GetComponent<platform::Collider>();
  if (!_rigidbody) _rigidbody = GetComponent<platform::Rigidbody>();
  // Taken once, before an appear animation can shrink the model, so a flight cut off halfway
  // through it does not change the size the next launch grows to.
  if (auto* model = _model.Get()) _originScale = model->localScale();
  if (!_rigidbody) platform::Log::Warning("[Projectile] {0} has no rigid body and cannot fly", gameObject().Path());
  if (!_hit)
    platform::Log::Warning("[Projectile] {0} has no hit strategy; it ends at its lifetime", gameObject().Path());
  if (_hitFXPool.empty()) platform::Log::Warning("[Projectile] {0} has no hit effect pool", gameObject().Path());
}

void Projectile::OnDisable() {
  // Taken back without a Release (a scene unload): nothing of this flight may fire later.
  _isFlying = false;
  CancelInvokes();
}

// Cancelling matters here too: a lifetime call left from the last flight would end the new one
// early.
void Projectile::OnTakenFromPool() {
  _isFlying = false;
  _isDamaged = false;
  CancelInvokes();
  if (auto* body = _rigidbody.Get()) {
    body->SetVelocity({0, 0, 0});
    body->SetAngularVelocity({0, 0, 0});
  }
  // A trail left running would draw a streak from where the shot last ended.
  for (auto* particles : GetComponentsInChildren<platform::ParticleSystem>()) {
    if (!particles->isPlaying()) continue;
    particles->Clear();
    particles->Play();
  }
}

void Projectile::Initialize(const ProjectileData* data, FractionSide fraction) {
  _data = data;
  _fraction = fraction;
}

// A cooldown of 0 or below means the kind sets none: 0 gives 15 seconds, 4 gives 4.
float Projectile::Lifetime() const { return _cooldown > 0.0f ? _cooldown : DEFAULT_LIFETIME; }

bool Projectile::Animating() const { return _model && _appearAnimation.Duration() > 0.0f; }

// Call Initialize first: the fraction decides whether the flight sound plays, and the hit strategy
// reads the data for its damage rules and push.
void Projectile::Launch(const platform::Vector3& direction, float force) {
  // The look-ahead cast points along the forward axis, so the shot must face where it goes,
  // not wherever its pooled instance was left pointing.
  if (platform::IsFinite(direction) && glm::length(direction) > 1e-6f)
    transform().SetRotation(platform::LookRotation(glm::normalize(direction)));
  if (auto* body = _rigidbody.Get()) {
    body->SetAngularVelocity({0, 0, 0});
    body->SetVelocity(direction * force);
  }
  if (Animating()) {
    platform::Transform& model = *_model;
    model.SetLocalScale({0, 0, 0});
    platform::DOScale(model, _originScale, _appearAnimation.Duration())
        ->SetEase(_appearAnimation.Ease(), _appearAnimation.EaseOvershoot());
  }
  // Comes after the angular velocity was zeroed above; the other way round the reset would wipe
  // out this spin.
  if (_onLaunchTorque && _rigidbody) {
    const float torque = platform::Random::Shared().Range(_launchTorque.MinValue(), _launchTorque.MaxValue());
    _rigidbody->AddTorque(platform::Vector3(1, 0, 0) * torque, platform::ForceMode::Impulse);
  }
  if (_flightSound && _fraction != FractionSide::PlayerHelperFortress)
    if (auto* player = _soundPlayer.Get()) player->Play(_flightSound);
  _lounchTime = platform::Time::time();
  _isFlying = true;
  _isDamaged = false;
  // A relaunch without a return to the pool must drop the old lifetime call, or it would cut the
  // new flight short.
  CancelInvokes();
  platform::Ref<Projectile> self(this);
  Invoke([self] {
    if (auto* p = self.Get()) p->Release();
  }, Lifetime());
}

void Projectile::FixedUpdate() {
  if (!_isFlying) return;
  // Checked before the hit delay, so a shot launched below the kill height ends on its first step.
  if (transform().position().y < _killHeight) {
    Release();
    return;
  }
  // Gives the shot time to leave its launcher: with the default delay of 0.15, a launch at time
  // 2.0 casts from 2.15 on.
  if (platform::Time::time() < _lounchTime + _hitDelay) return;
  // With hit detection off, a shot at speed 1 or slower stops counting as flying. Later steps then
  // return at the top, and the lifetime call set in Launch ends it.
  if (!_hitDetection && _rigidbody) _isFlying = glm::length(_rigidbody->velocity()) > 1.0f;
  TryHit();
  // TryHit may have released the shot; one switched off by its pool is not turned any more.
  if (gameObject().activeSelf()) Turn();
}

void Projectile::TryHit() {
  const platform::Vector3 forward = transform().forward();
  // With the default offset 0, distance 0.5 and radius 0.2, the sphere's front reaches 0.7 ahead
  // of the shot.
  const platform::Vector3 origin = transform().position() + forward * _detectionOffset;
  platform::RaycastHit hit;
  if (!platform::Physics::SphereCast(origin, _detectionRadius, forward, hit, _detectionDistance, _hitLayers,
                                     _collider.Get()))
    return;
  ProjectileHit* strategy = _hit.Get();
  // The strategy runs while the body still has its flight velocity, which BlowAt reads for the
  // push; Release zeroes it, so it has to come last. A refused hit leaves the shot flying, and the
  // next step casts again.
  if (!strategy || !strategy->TryHit(hit)) return;
  _hitPoint = hit.point;
  TryPlayHitFX(hit);
  OnHitEvent.Raise();
  const bool helper = _fraction == FractionSide::PlayerHelperFortress;
  // Detached: the shot goes back to its pool at once, and its own source would stop with it.
  if (_hitSound && !helper)
    if (auto* player = _soundPlayer.Get()) player->PlayOneShotDetached(_hitSound);
  if (_isDamaged && !helper)
    if (auto* vibration = Vibration::Instance()) vibration->TryPlayLightVibration();
  Release();
}

void Projectile::TryPlayHitFX(const platform::RaycastHit& hit) {
  // Both effects come from the pool that also owns the shot; without it neither is shown.
  platform::ObjectPool* pool = _objectPool.Get();
  if (!pool) return;
  if (!_hitFXPool.empty())
    if (auto* fx = pool->Get(_hitFXPool, hit.point))
      if (auto* particles = fx->GetComponent<PoolableParticleSystem>()) particles->Play();
  platform::Collider* other = hit.collider.Get();
  // Decals mark surfaces that took no damage, so the strategy has to set _isDamaged before it
  // returns for the decal to be left out.
  if (_isDamaged || _decalFXPool.empty() || !other || !_decalLayers.Contains(other->gameObject().layer())) return;
  // A zero normal cannot be normalized, so up stands in for it.
  const platform::Vector3 normal =
      glm::length(hit.normal) > 1e-6f ? glm::normalize(hit.normal) : platform::Vector3(0, 1, 0);
  // Lifted 0.1 off the surface so the two do not overlap: a hit on flat ground at height 2 puts
  // the decal at 2.1.
  if (auto* decal = pool->Get(_decalFXPool, hit.point + normal * 0.1f, platform::LookRotation(normal)))
    if (auto* particles = decal->GetComponent<PoolableParticleSystem>()) particles->Play();
}

void Projectile::Turn() {
  if (!_rotateInFlyDirection || !_isFlying || !_rigidbody) return;
  const platform::Vector3 v = _rigidbody->velocity();
  // A body at rest has no direction to face; it keeps its last rotation.
  if (glm::length(v) < 1e-6f) return;
  transform().SetRotation(platform::LookRotation(glm::normalize(v)));
}

// Shared end of a consumed hit, the lifetime and the kill height. The state is cleared before the
// pool gets the object, and the pending lifetime call is cancelled so that it cannot release the
// shot a second time.
void Projectile::Release() {
  if (auto* body = _rigidbody.Get()) {
    body->SetVelocity({0, 0, 0});
    body->SetAngularVelocity({0, 0, 0});
  }
  _isFlying = false;
  CancelInvokes();
  // The hit sound is detached and plays on; only the flight's own sound ends here.
  if (_flightSound)
    if (auto* player = _soundPlayer.Get()) player->Stop();
  if (auto* pool = _objectPool.Get()) pool->Release(gameObject());
}

}  // namespace fortfire
