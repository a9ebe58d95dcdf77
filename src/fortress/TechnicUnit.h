#pragma once
#include <vector>

#include "fortress/Unit.h"

namespace platform {
class Material;
class MeshRenderer;
class ParticleSystem;
class Rigidbody;
}  // namespace platform

namespace fortfire {

// A war machine: its weapons turn to the aim, it smokes and then burns as it loses health, and
// on death it explodes into a thrown, burning wreck. The fire crackles for as long as it burns.
class TechnicUnit : public Unit {
 public:
  static void Describe(platform::Reflect<TechnicUnit>& r);

  void Awake() override;
  void OnDisable() override;
  void Aim() override;
  void StartAttack(std::vector<platform::Vector3> points, float angle, float radius) override;
  void OnDamageTaken(Projectile* projectile, int damage) override;
  void OnDead() override;

  platform::ParticleSystem* ExplosionFX() const { return _explosionFX.Get(); }
  platform::ParticleSystem* SmokeFX() const { return _smokeFX.Get(); }
  platform::ParticleSystem* FireFX() const { return _fireFX.Get(); }
  const std::vector<platform::Ref<platform::MeshRenderer>>& Meshes();
  bool IsBurning() const { return _isBurning; }

 private:
  void DisableFireFX();
  // The fire and its loop start together, once, however many hits keep it going.
  void StartBurning();
  void StopBurningSound();

  platform::Ref<platform::ParticleSystem> _explosionFX;
  platform::Ref<platform::ParticleSystem> _smokeFX;
  platform::Ref<platform::ParticleSystem> _fireFX;
  float _fireDuration = 5.0f;
  platform::Material* _deadMaterial = nullptr;
  float _explosionForce = 5.0f;
  float _explosionTorque = 5.0f;
  platform::Ref<platform::Rigidbody> _rigidbody;
  std::vector<platform::Ref<platform::MeshRenderer>> _meshes;
  SoundSO* _explosionSound = nullptr;
  SoundSO* _burningSound = nullptr;
  bool _isBurning = false;
};

}  // namespace fortfire
