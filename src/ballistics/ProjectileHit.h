#pragma once
#include "ballistics/Blow.h"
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
  // The push of the hit now being dealt on a body at `position`: by default along the shot's
  // flight with the kind's full force. Asked by the bodies it damages, while their damage lands.
  virtual Blow BlowAt(const platform::Vector3& position) const;

 protected:
  // A friendly object (of a fortress on the projectile's side) swallows the shot.
  bool IsFriendly(const platform::GameObject& object) const;
  // Scenery takes damage only from kinds heavy enough for it; the scenery is looked for on the
  // object of the living thing that the damage would reach.
  bool MayDamage(const IDamagable& damagable) const;

  platform::Ref<Projectile> _projectile;
};

}  // namespace fortfire
