#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform { struct RaycastHit; }

namespace fortfire {

class IDamagable;
class Projectile;

// How a projectile deals its damage when its look-ahead cast meets something.
class ProjectileHit : public platform::Behaviour {
 public:
  void Awake() override;
  // True: the hit is consumed and the projectile finishes. False: it flies on.
  virtual bool TryHit(const platform::RaycastHit& hitInfo) = 0;

 protected:
  // A friendly object (of a fortress on the projectile's side) swallows the shot.
  bool IsFriendly(const platform::GameObject& object) const;
  // Scenery takes damage only from kinds heavy enough for it; the scenery is looked for on the
  // object of the living thing that the damage would reach.
  bool MayDamage(const IDamagable& damagable) const;

  platform::Ref<Projectile> _projectile;
};

}  // namespace fortfire
