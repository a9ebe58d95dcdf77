#pragma once
#include "platform/data/EnumNames.h"

namespace fortfire {

// How heavy a piece of scenery is, and how heavy a piece a projectile kind may break.
enum class DestroyingType { Disabled = 0, Light = 1, Heavy = 2 };
PLATFORM_ENUM_NAMES(DestroyingType, "Disabled", "Light", "Heavy")

// Damage passes only when neither side is Disabled and the projectile is at least as heavy.
inline bool CanDestroy(DestroyingType projectile, DestroyingType scenery) {
  return projectile != DestroyingType::Disabled && scenery != DestroyingType::Disabled &&
         static_cast<int>(projectile) >= static_cast<int>(scenery);
}

}  // namespace fortfire
