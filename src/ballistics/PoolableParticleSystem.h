#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/pool/IPoolable.h"

namespace platform {
class ObjectPool;
class ParticleSystem;
template <class T> class Reflect;
}  // namespace platform

namespace fortfire {

// A pooled effect (impact, decal) that goes back to its pool once its effect has run. The
// effect is the particle system on its object or the first one below it, with every system
// below that; it is released when the longest of them has run out.
class PoolableParticleSystem : public platform::Behaviour, public platform::IPoolable {
 public:
  static void Describe(platform::Reflect<PoolableParticleSystem>& r);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // Back in the pool: the next take starts from a clean effect, not the last one's particles.
  void OnReturnedToPool() override;

  void Play();
  virtual void Release();
  platform::ParticleSystem* Particle() const { return _particle.Get(); }

 private:
  platform::Ref<platform::ParticleSystem> _particle;
  platform::Ref<platform::ObjectPool> _objectPool;
};

}  // namespace fortfire
