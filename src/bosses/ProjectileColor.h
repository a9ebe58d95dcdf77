#pragma once
#include "platform/data/EnumNames.h"

namespace fortfire {

// The look of a monster's thrown projectile.
enum class ProjectileColor { Blue = 0, Green = 1, Red = 2 };
PLATFORM_ENUM_NAMES(ProjectileColor, "Blue", "Green", "Red")

}  // namespace fortfire
