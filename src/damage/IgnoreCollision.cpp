#include "damage/IgnoreCollision.h"

#include "platform/physics/Physics.h"

namespace fortfire {

PLATFORM_COMPONENT(IgnoreCollision);

void IgnoreCollision::Awake() {
  // A pair with a missing side has nothing to ignore.
  if (_collider1 && _collider2) platform::Physics::IgnoreCollision(*_collider1, *_collider2, true);
}

}  // namespace fortfire
