/*
 * At each physics step, reads the world position, clamps x and writes it back.
 */
#include "effects/PositionLimiter.h"

#include "platform/core/GameObject.h"

namespace fortfire {

PLATFORM_COMPONENT(PositionLimiter);

void PositionLimiter::FixedUpdate() {
  _position = transform().position();
  _position.x = _xPostitionLimit.Clamp(_position.x);
  transform().SetPosition(_position);
}

}  // namespace fortfire
