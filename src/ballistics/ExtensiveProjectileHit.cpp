/*
 * Deals a shot's damage to what lies around the impact point and works out the push for each body
 * there. TryHit records the centre and damages the targets; BlowAt then measures from that centre,
 * so its answer belongs to the latest impact. A radius of 0 or below narrows the damage to the
 * touched collider and switches the fade off.
 */
#include "ballistics/ExtensiveProjectileHit.h"

#include <algorithm>
#include <vector>

#include "ballistics/Projectile.h"
#include "ballistics/ProjectileData.h"
#include "contracts/IAlive.h"
#include "contracts/IDamagable.h"
#include "platform/core/GameObject.h"
#include "platform/data/Reflect.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"

namespace fortfire {

PLATFORM_COMPONENT(ExtensiveProjectileHit);

void ExtensiveProjectileHit::Describe(platform::Reflect<ExtensiveProjectileHit>& r) {
  r.Field("_radius", &ExtensiveProjectileHit::_radius);
}

void ExtensiveProjectileHit::Awake() {
  ProjectileHit::Awake();
  // Only a warning: the value is kept, and TryHit and BlowAt each handle it.
  if (_radius <= 0.0f)
    platform::Log::Warning(
        "[ExtensiveProjectileHit] {0}: _radius {1} is not above 0; only what the shot touches is damaged",
        gameObject().Path(), _radius);
}

bool ExtensiveProjectileHit::TryHit(const platform::RaycastHit& hitInfo) {
  Projectile* projectile = _projectile.Get();
  if (!projectile) return true;
  // Stored before any damage is dealt, so a BlowAt call made during the damage already uses this
  // impact.
  _centre = hitInfo.point;
  std::vector<platform::Collider*> colliders;
  if (_radius > 0.0f) {
    colliders = platform::Physics::OverlapSphere(hitInfo.point, _radius, projectile->HitLayers());
  } else if (auto* touched = hitInfo.collider.Get()) {
    colliders.push_back(touched);
  }
  // False is returned only here, when there was nothing to hit at all.
  if (colliders.empty()) return false;
  const int damage = projectile->Data() ? projectile->Data()->Damage() : 0;
  std::vector<IAlive*> damaged;
  for (auto* collider : colliders) {
    platform::GameObject& object = collider->gameObject();
    if (IsFriendly(object)) return true;
    auto* damagable = object.GetComponent<IDamagable>();
    if (!damagable) continue;
    IAlive* alive = damagable->Alive();
    // Several hit boxes can share one IAlive. It is listed only after damage was accepted, so a
    // box that refuses does not rule out the next box of the same body.
    if (alive && std::find(damaged.begin(), damaged.end(), alive) != damaged.end()) continue;
    if (!MayDamage(*damagable)) continue;
    if (damagable->TryTakeDamage(projectile, damage)) {
      if (alive) damaged.push_back(alive);
      projectile->SetIsDamaged(true);
    }
  }
  return true;
}

Blow ExtensiveProjectileHit::BlowAt(const platform::Vector3& position) const {
  Blow blow;
  const Projectile* projectile = _projectile.Get();
  if (!projectile) return blow;
  blow.blast = true;
  const platform::Vector3 away = position - _centre;
  const float distance = glm::length(away);
  // A body at the very centre of the blast goes straight up.
  blow.direction = distance > 1e-4f ? away / distance : platform::Vector3(0, 1, 0);
  // Falls off in a straight line: with radius 4 and force 10, a body at distance 1 gets 0.75 of
  // it, 7.5, and one at 4 or beyond gets 0.
  const float fade = _radius > 0.0f ? std::clamp(1.0f - distance / _radius, 0.0f, 1.0f) : 1.0f;
  blow.strength = (projectile->Data() ? projectile->Data()->Force() : 0.0f) * fade;
  return blow;
}

}  // namespace fortfire
