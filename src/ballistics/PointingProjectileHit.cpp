/*
 * Applies a shot to the single collider it struck: damage first, then a push along the flight.
 * Each way out of TryHit returns true, whether or not anything was hurt.
 */
#include "ballistics/PointingProjectileHit.h"

#include "ballistics/Projectile.h"
#include "ballistics/ProjectileData.h"
#include "contracts/IDamagable.h"
#include "platform/core/GameObject.h"
#include "platform/data/Reflect.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"

namespace fortfire {

PLATFORM_COMPONENT(PointingProjectileHit);

bool PointingProjectileHit::TryHit(const platform::RaycastHit& hitInfo) {
  platform::Collider* collider = hitInfo.collider.Get();
  Projectile* projectile = _projectile.Get();
  if (!collider || !projectile) return true;
  platform::GameObject& object = collider->gameObject();
  if (IsFriendly(object)) return true;
  auto* damagable = object.GetComponent<IDamagable>();
  // A target that may not be damaged is not pushed either.
  if (!damagable || !MayDamage(*damagable)) return true;
  const int damage = projectile->Data() ? projectile->Data()->Damage() : 0;
  // The result only decides whether the projectile is marked; the push below follows even when the
  // damage was refused.
  if (damagable->TryTakeDamage(projectile, damage)) projectile->SetIsDamaged(true);
  // After the blow, so a body that the killing damage set loose is thrown away from the shot.
  if (auto* body = damagable->SceneObject().GetComponent<platform::Rigidbody>()) {
    // Without data the damage falls back to 0 but the force to 1, so the push is then the plain
    // velocity. A velocity of 20 with force 2 pushes with 40.
    const float force = projectile->Data() ? projectile->Data()->Force() : 1.0f;
    const platform::Vector3 velocity =
        projectile->Rigidbody() ? projectile->Rigidbody()->velocity() : platform::Vector3(0);
    body->AddForce(velocity * force, platform::ForceMode::Force);
  }
  return true;
}

}  // namespace fortfire
