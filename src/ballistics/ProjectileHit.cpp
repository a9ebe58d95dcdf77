#include "ballistics/ProjectileHit.h"

#include "ballistics/Projectile.h"
#include "ballistics/ProjectileData.h"
#include "damage/IAlive.h"
#include "damage/IDamagable.h"
#include "damage/IDamagableEnvironment.h"
#include "fortress/IFortress.h"
#include "platform/core/GameObject.h"

namespace fortfire {

void ProjectileHit::Awake() { _projectile = GetComponent<Projectile>(); }

bool ProjectileHit::IsFriendly(const platform::GameObject& object) const {
  auto* fortressable = object.GetComponent<IFortressable>();
  if (!fortressable) return false;
  IFortress* fortress = fortressable->Fortress();
  return fortress && _projectile && fortress->Fraction() == _projectile->Fraction();
}

bool ProjectileHit::MayDamage(const IDamagable& damagable) const {
  auto* aliveObject = dynamic_cast<const platform::Component*>(damagable.Alive());
  const platform::GameObject& host = aliveObject ? aliveObject->gameObject() : damagable.SceneObject();
  auto* environment = host.GetComponent<IDamagableEnvironment>();
  if (!environment) return true;
  const ProjectileData* data = _projectile ? _projectile->Data() : nullptr;
  const DestroyingType kind = data ? data->DestroyingType() : DestroyingType::Disabled;
  return CanDestroy(kind, environment->GetDestroyingType());
}

}  // namespace fortfire
