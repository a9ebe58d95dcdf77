/*
 * Registers the controller as a component; its one override is inline.
 */
#include "fortress/TechnicUnitStatesController.h"

#include "platform/data/Reflect.h"

namespace fortfire {

PLATFORM_COMPONENT(TechnicUnitStatesController);

}  // namespace fortfire
