#pragma once
#include "platform/data/EnumNames.h"

namespace fortfire {

// How a skin becomes the player's: owned from the first run, for a rewarded ad, by winning
// levels, or bought with the soft currency.
enum class UnlockType { Default = 0, Ad = 1, Progressive = 2, Soft = 3 };
PLATFORM_ENUM_NAMES(UnlockType, "Default", "Ad", "Progressive", "Soft")

}  // namespace fortfire
