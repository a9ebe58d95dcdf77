/*
 * Pushes nearby loose rigid bodies away from this object, once per component. Explode sets a
 * one-way flag, then runs Blast straight away or through Invoke after the delay.
 */
#include "damage/FractureBlast.h"

#include <set>

#include "platform/core/GameObject.h"
#include "platform/data/Reflect.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace fortfire {

PLATFORM_COMPONENT(FractureBlast);

void FractureBlast::Describe(platform::Reflect<FractureBlast>& r) {
  r.Field("_force", &FractureBlast::_force);
  r.Field("_radius", &FractureBlast::_radius);
  r.Field("_upwardsModifier", &FractureBlast::_upwardsModifier);
  r.Field("_layers", &FractureBlast::_layers);
}

void FractureBlast::Explode(float delay) {
  if (_exploded) return;
  // Set before the wait, so a second call during the delay is ignored too.
  _exploded = true;
  if (delay <= 0.0f) {
    Blast();
    return;
  }
  Invoke([this] { Blast(); }, delay);
}

void FractureBlast::Blast() {
  const platform::Vector3 centre = transform().position();
  std::set<platform::Rigidbody*> pushed;
  for (auto* collider : platform::Physics::OverlapSphere(centre, _radius, _layers)) {
    platform::Rigidbody* body = collider->attachedRigidbody();
    // A body with several colliders can turn up several times; the set lets it take one impulse
    // only.
    if (!body || body->isKinematic() || !pushed.insert(body).second) continue;
    body->AddExplosionForce(_force, centre, _radius, _upwardsModifier, platform::ForceMode::Impulse);
  }
}

}  // namespace fortfire
