/*
 * Registers the bare marker that HealthBarController looks up as the parent for its bars.
 */
#include "ui/HealthBarsHolder.h"

#include "platform/data/Reflect.h"

namespace fortfire {

PLATFORM_COMPONENT(HealthBarsHolder);

}  // namespace fortfire
