/*
 * Drives a war machine from its first damage to its wreck. OnDamageTaken compares health with two
 * thresholds to start smoke or fire, and OnDead sets off the explosion, the dead material and the
 * throw. Both reach the fire through StartBurning, where _isBurning keeps the sound loop from
 * starting twice. The fire ends through a timer set at death, while OnDisable ends only the sound
 * and the flag.
 */
#include "fortress/TechnicUnit.h"

#include "damage/Live.h"
#include "effects/ParticleEffect.h"
#include "fortress/Weapon.h"
#include "platform/core/GameObject.h"
#include "platform/data/Reflect.h"
#include "platform/physics/Rigidbody.h"
#include "platform/random/Random.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "services/SoundPlayer.h"
#include "services/SoundSO.h"

namespace fortfire {

PLATFORM_COMPONENT(TechnicUnit);

void TechnicUnit::Describe(platform::Reflect<TechnicUnit>& r) {
  r.Base<Unit>();
  r.Field("_explosionFX", &TechnicUnit::_explosionFX);
  r.Field("_smokeFX", &TechnicUnit::_smokeFX);
  r.Field("_fireFX", &TechnicUnit::_fireFX);
  r.Field("_fireDuration", &TechnicUnit::_fireDuration);
  r.Field("_deadMaterial", &TechnicUnit::_deadMaterial);
  r.Field("_explosionForce", &TechnicUnit::_explosionForce);
  r.Field("_explosionTorque", &TechnicUnit::_explosionTorque);
  r.Field("_meshes", &TechnicUnit::_meshes);
  r.Field("_explosionSound", &TechnicUnit::_explosionSound);
  r.Field("_burningSound", &TechnicUnit::_burningSound);
  r.Property("IsBurning", &TechnicUnit::IsBurning);
}

void TechnicUnit::Awake() {
  Unit::Awake();
  _rigidbody = GetComponent<platform::Rigidbody>();
  // Physics must not move a living machine; OnDead hands the body over to it.
  if (auto* body = _rigidbody.Get()) body->SetIsKinematic(true);
}

void TechnicUnit::OnDisable() {
  // Its source falls silent with the object; a machine set up again starts its loop afresh.
  StopBurningSound();
}

void TechnicUnit::Aim() {
  for (auto* weapon : CurrentWeapons()) weapon->SetDirection(AimDirection());
}

void TechnicUnit::StartAttack(std::vector<platform::Vector3> points, float angle, float radius) {
  StartRoutine(ShootingAttackRoutine(std::move(points), angle, radius));
}

void TechnicUnit::OnDamageTaken(Projectile* projectile, int damage) {
  Unit::OnDamageTaken(projectile, damage);
  fortfire::Live* live = Live();
  // A killing hit stops here, because OnDead deals with the smoke and fire itself.
  if (!live || live->IsDead()) return;
  const int m = live->MaxHealth();
  const int h = live->Health();
  // Integer division sets the limits: with 100 health a third is 33, so fire starts at 34 or less
  // and smoke at 67 or less. The lower limit is tested first, as such health would also pass the
  // smoke test.
  if (h <= m - (m / 3) * 2) {
    if (auto* smoke = _smokeFX.Get()) ParticleEffect::Stop(*smoke);
    StartBurning();
  } else if (h <= m - m / 3) {
    if (auto* smoke = _smokeFX.Get()) ParticleEffect::Play(*smoke);
  }
}

const std::vector<platform::Ref<platform::MeshRenderer>>& TechnicUnit::Meshes() {
  // Meshes listed in the data win; otherwise the children are searched, inactive ones included,
  // and the result is kept, so meshes added later are not picked up.
  if (_meshes.empty())
    for (auto* mesh : GetComponentsInChildren<platform::MeshRenderer>(true)) _meshes.emplace_back(mesh);
  return _meshes;
}

void TechnicUnit::OnDead() {
  Unit::OnDead();
  gameObject().SetLayer(0);
  if (auto* smoke = _smokeFX.Get()) ParticleEffect::Stop(*smoke);
  if (auto* explosion = _explosionFX.Get()) ParticleEffect::Play(*explosion);
  PlayUnitSound(_explosionSound);
  StartBurning();
  // The timer may fire after the unit is destroyed, so it holds a Ref and not a bare pointer.
  platform::Ref<TechnicUnit> self(this);
  Invoke([self] {
    if (auto* unit = self.Get()) unit->DisableFireFX();
  }, _fireDuration);
  if (_deadMaterial)
    for (auto& mesh : Meshes())
      if (auto* renderer = mesh.Get()) {
        // Every slot needs its own entry: a mesh with three materials gets the dead one three
        // times, and a mesh with none gets it once.
        std::vector<platform::Material*> materials(std::max<size_t>(1, renderer->materials().size()), _deadMaterial);
        renderer->SetMaterials(std::move(materials));
      }
  if (auto* body = _rigidbody.Get()) {
    // A kinematic body ignores forces, so this must come before the two pushes.
    body->SetIsKinematic(false);
    // Throws the wreck up and backwards: facing (0, 0, 1) with a force of 5, the impulse is (0, 5,
    // -5).
    body->AddForce((platform::Vector3(0, 1, 0) - transform().forward()) * _explosionForce,
                   platform::ForceMode::Impulse);
    body->AddTorque(platform::Random::Shared().InsideUnitSphere() * _explosionTorque, platform::ForceMode::Impulse);
  }
}

void TechnicUnit::StartBurning() {
  if (auto* fire = _fireFX.Get()) ParticleEffect::Play(*fire);
  // Repeated hits replay the flames above but stop here, so the loop is not started again.
  if (_isBurning) return;
  _isBurning = true;
  if (_burningSound && MakesSound())
    if (auto* player = UnitSoundPlayer()) player->Play(_burningSound);
}

void TechnicUnit::StopBurningSound() {
  // Without a fire the unit's sound player is left alone, so other sounds on it are not cut off.
  if (!_isBurning) return;
  _isBurning = false;
  if (auto* player = UnitSoundPlayer()) player->Stop();
}

void TechnicUnit::DisableFireFX() {
  if (auto* fire = _fireFX.Get()) ParticleEffect::Stop(*fire);
  StopBurningSound();
}

}  // namespace fortfire
