/*
 * Runs a pooled particle effect for one showing and hands its object back to the pool. Enabling
 * the object starts a timer as long as the effect, and the timer calls Release. Play starts the
 * particles but leaves that timer alone. Disabling or releasing cancels the timer, and the return
 * to the pool stops the particles.
 */
#include "ballistics/PoolableParticleSystem.h"

#include "effects/ParticleEffect.h"
#include "platform/core/GameObject.h"
#include "platform/data/Reflect.h"
#include "platform/pool/ObjectPool.h"
#include "platform/render/ParticleSystem.h"

namespace fortfire {

PLATFORM_COMPONENT(PoolableParticleSystem);

void PoolableParticleSystem::Describe(platform::Reflect<PoolableParticleSystem>& r) {
  r.Inject(&PoolableParticleSystem::_objectPool, "_objectPool");
}

void PoolableParticleSystem::Awake() {
  _particle = GetComponent<platform::ParticleSystem>();
  if (!_particle) _particle = GetComponentInChildren<platform::ParticleSystem>(true);
}

// The effect's time counts from enabling, not from Play, so Play should follow the take at once,
// as in Projectile::TryPlayHitFX. Without a particle system the duration is 0.
void PoolableParticleSystem::OnEnable() {
  const float duration = _particle ? ParticleEffect::Duration(*_particle) : 0.0f;
  platform::Ref<PoolableParticleSystem> self(this);
  Invoke([self] {
    if (auto* p = self.Get()) p->Release();
  }, duration);
}

void PoolableParticleSystem::OnDisable() { CancelInvokes(); }

void PoolableParticleSystem::OnReturnedToPool() {
  if (auto* particle = _particle.Get()) ParticleEffect::Stop(*particle, true);
}

void PoolableParticleSystem::Play() {
  if (auto* particle = _particle.Get()) ParticleEffect::Play(*particle);
}

// Cancels first, so an early release by hand is not followed by the timed one.
void PoolableParticleSystem::Release() {
  CancelInvokes();
  if (auto* pool = _objectPool.Get()) pool->Release(gameObject());
}

}  // namespace fortfire
