/*
 * Registers the time-of-day settings as an asset type.
 */
#include "effects/TimeOfDayData.h"

namespace fortfire {

PLATFORM_ASSET(TimeOfDayData);

}  // namespace fortfire
