#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform {
class ObjectPool;
class ParticleSystem;
template <class T> class Reflect;
}  // namespace platform

namespace fortfire {

// A pooled effect (impact, decal) that goes back to its pool once its effect has run.
class PoolableParticleSystem : public platform::Behaviour {
 public:
  static void Describe(platform::Reflect<PoolableParticleSystem>& r);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void Play();
  virtual void Release();
  platform::ParticleSystem* Particle() const { return _particle.Get(); }

 private:
  platform::Ref<platform::ParticleSystem> _particle;
  platform::Ref<platform::ObjectPool> _objectPool;
};

}  // namespace fortfire
