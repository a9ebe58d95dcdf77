/*
 * Finds the fortress and the living thing above this object in Awake, and forwards damage to the
 * latter if it is also damagable; otherwise refuses it.
 */
#include "damage/HitBox.h"

#include "contracts/IAlive.h"
#include "platform/core/GameObject.h"
#include "platform/data/Reflect.h"

namespace fortfire {

PLATFORM_COMPONENT(HitBox);

void HitBox::Awake() {
  _fortress = GetComponentInParent<IFortress>();
  IAlive* alive = GetComponentInParent<IAlive>();
  _alive = alive;
  _damagable = dynamic_cast<IDamagable*>(alive);
}

bool HitBox::TryTakeDamage(Projectile* projectile, int damage) {
  IDamagable* target = _damagable.Get();
  return target ? target->TryTakeDamage(projectile, damage) : false;
}

}  // namespace fortfire
