/*
 * Registers the joystick as a component; its behaviour is all inherited.
 */
#include "control/FixedJoystick.h"

namespace fortfire {

PLATFORM_COMPONENT(FixedJoystick);

}  // namespace fortfire
