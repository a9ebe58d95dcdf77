#pragma once
#include "platform/data/EnumNames.h"

namespace fortfire {

// The side a fortress, unit or projectile fights for. Projectiles never hurt their own side.
enum class FractionSide { PlayerFortress = 0, EnemyFortress = 1, PlayerHelperFortress = 2, Boss = 3 };
PLATFORM_ENUM_NAMES(FractionSide, "PlayerFortress", "EnemyFortress", "PlayerHelperFortress", "Boss")

}  // namespace fortfire
