/*
 * Gives the concrete hit strategies their shared rules: whose side an object is on, whether
 * scenery may be damaged, and how hard a hit pushes. All of them read the Projectile found in
 * Awake, and each has an answer for when it or its data is absent.
 */
#include "ballistics/ProjectileHit.h"

#include "ballistics/Projectile.h"
#include "ballistics/ProjectileData.h"
#include "contracts/IAlive.h"
#include "contracts/IDamagable.h"
#include "damage/IDamagableEnvironment.h"
#include "contracts/IFortress.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace fortfire {

void ProjectileHit::Awake() { _projectile = GetComponent<Projectile>(); }

// An object that belongs to no fortress, or whose fortress is unknown, counts as not friendly.
bool ProjectileHit::IsFriendly(const platform::GameObject& object) const {
  auto* fortressable = object.GetComponent<IFortressable>();
  if (!fortressable) return false;
  IFortress* fortress = fortressable->Fortress();
  return fortress && _projectile && fortress->Fraction() == _projectile->Fraction();
}

bool ProjectileHit::MayDamage(const IDamagable& damagable) const {
  auto* aliveObject = dynamic_cast<const platform::Component*>(damagable.Alive());
  // Damage to a part may reach a living thing on another object, so that object's scenery rule
  // counts; the part's own object is used when there is none.
  const platform::GameObject& host = aliveObject ? aliveObject->gameObject() : damagable.SceneObject();
  auto* environment = host.GetComponent<IDamagableEnvironment>();
  if (!environment) return true;
  const ProjectileData* data = _projectile ? _projectile->Data() : nullptr;
  // Without data the shot is treated as the Disabled kind.
  const DestroyingType kind = data ? data->DestroyingType() : DestroyingType::Disabled;
  return CanDestroy(kind, environment->GetDestroyingType());
}

Blow ProjectileHit::BlowAt(const platform::Vector3&) const {
  Blow blow;
  const Projectile* projectile = _projectile.Get();
  if (!projectile) return blow;
  platform::Vector3 flight = projectile->Rigidbody() ? projectile->Rigidbody()->velocity() : platform::Vector3(0.0f);
  // A shot at rest (or without a body) still came from where it faces.
  if (glm::length(flight) < 1e-4f) flight = projectile->transform().forward();
  // Speed does not affect the strength: a velocity of (3, 0, 4) with force 2 gives direction (0.6,
  // 0, 0.8) and strength 2.
  blow.direction = glm::normalize(flight);
  blow.strength = projectile->Data() ? projectile->Data()->Force() : 0.0f;
  return blow;
}

}  // namespace fortfire
