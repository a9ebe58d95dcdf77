#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform {
class Collider;
class GameObject;
class ParticleSystem;
class Rigidbody;
class Transform;
template <class T> class Reflect;
}  // namespace platform

namespace fortfire {

// Breaks a piece of scenery apart: the whole model goes, the pre-cut model's slices come loose
// and are thrown from a centre with a spin, and a puff of dust plays. Only the slices of the
// pre-cut model are thrown; units and props that stand on the scenery are left alone.
class EnvironmentDestroyer : public platform::Behaviour {
 public:
  static void Describe(platform::Reflect<EnvironmentDestroyer>& r);
  void Awake() override;
  void Start() override;

  bool TryDestroy();
  bool IsDestroyed() const { return _isDestroyed; }
  std::vector<platform::Rigidbody*> Slices() const;

 private:
  platform::Ref<platform::GameObject> _entireModel;
  platform::Ref<platform::GameObject> _devidedModel;
  platform::Ref<platform::ParticleSystem> _destroyingParticleFX;
  bool _explode = true;
  platform::Ref<platform::Transform> _explosionPoint;
  float _explosionForce = 300.0f;
  float _explosionTorqueForce = 5.0f;
  float _explosionRadius = 6.0f;
  bool _debug = false;
  std::vector<platform::Ref<platform::Rigidbody>> _slices;
  std::vector<platform::Ref<platform::Collider>> _mainColliders;
  bool _isDestroyed = false;
};

}  // namespace fortfire
