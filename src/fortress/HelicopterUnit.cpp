/*
 * Watches a TechnicUnit for its death and plays out the crash. The death event detaches the vanes;
 * from then on collisions count, and the first one with an object on _detectLayers explodes the
 * wreck. The explosion effect does not depend on GiveDamage, but harm to the scenery does.
 */
#include "fortress/HelicopterUnit.h"

#include "damage/DetachablePart.h"
#include "damage/IDamagableEnvironment.h"
#include "damage/Live.h"
#include "effects/ParticleEffect.h"
#include "fortress/TechnicUnit.h"
#include "platform/core/GameObject.h"
#include "platform/data/Reflect.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/render/ParticleSystem.h"

namespace fortfire {

PLATFORM_COMPONENT(HelicopterUnit);

void HelicopterUnit::Describe(platform::Reflect<HelicopterUnit>& r) {
  r.Field("_vanes", &HelicopterUnit::_vanes);
  r.Field("_explosionRadius", &HelicopterUnit::_explosionRadius);
  r.Field("_detectLayers", &HelicopterUnit::_detectLayers);
  r.Field("_explosionLayers", &HelicopterUnit::_explosionLayers);
  r.Field("_debug", &HelicopterUnit::_debug);
  r.Field("GiveDamage", &HelicopterUnit::GiveDamage);
  r.Property("IsExploded", &HelicopterUnit::IsExploded);
}

void HelicopterUnit::Awake() {
  _unit = GetComponent<TechnicUnit>();
  if (auto* unit = _unit.Get())
    if (auto* live = unit->Live()) live->OnDeadEvent.Subscribe(this, &HelicopterUnit::OnDead);
}

void HelicopterUnit::OnDead() {
  TechnicUnit* unit = _unit.Get();
  if (!unit) return;
  for (auto& vane : _vanes)
    if (auto* part = vane.Get()) unit->TryDetachPart(*part);
}

void HelicopterUnit::OnCollisionEnter(const platform::Collision& collision) {
  TechnicUnit* unit = _unit.Get();
  // A living machine can bump into things without exploding; only a dead one that has not yet
  // exploded goes on.
  if (_isExploded || !unit || !unit->Live() || !unit->Live()->IsDead()) return;
  platform::GameObject* other = collision.gameObject();
  if (!other || !_detectLayers.Contains(other->layer())) return;
  // Set before Explode, so a collision reported while the blast is running cannot start a second
  // one.
  _isExploded = true;
  Explode();
}

void HelicopterUnit::Explode() {
  TechnicUnit* unit = _unit.Get();
  if (auto* explosion = unit ? unit->ExplosionFX() : nullptr) ParticleEffect::Play(*explosion);
  if (!GiveDamage) return;
  for (auto* collider : platform::Physics::OverlapSphere(transform().position(), _explosionRadius, _explosionLayers)) {
    platform::GameObject& object = collider->gameObject();
    // Looked up on the collider's own object; one without this component is left unharmed.
    auto* environment = object.GetComponent<IDamagableEnvironment>();
    Live* live = environment ? environment->GetLive() : nullptr;
    if (live) {
      if (_debug) platform::Log::Message("[Helicopter Unit] Destroying target: " + object.name());
      // The damage equals the health left, so a target with 40 remaining is dealt 40.
      live->TryTakeDamage(nullptr, live->Health());
    } else if (_debug) {
      platform::Log::Message("[Helicopter Unit] Trying destory object: " + object.name());
    }
  }
}

}  // namespace fortfire
