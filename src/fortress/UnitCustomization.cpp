/*
 * Registers a behaviour that adds no state or logic.
 */
#include "fortress/UnitCustomization.h"

#include "platform/data/Reflect.h"

namespace fortfire {

PLATFORM_COMPONENT(UnitCustomization);

}  // namespace fortfire
