/*
 * Level kinds and difficulties as enums, each followed by its value names listed in the same order
 * as the values.
 */
#pragma once
#include "platform/data/EnumNames.h"

namespace fortfire {

enum class LevelType { Default = 0, BossFight = 1, BonusBossFight = 2 };
PLATFORM_ENUM_NAMES(LevelType, "Default", "BossFight", "BonusBossFight")

enum class LevelDifficulty { Easy = 0, Medium = 1, Hard = 2 };
PLATFORM_ENUM_NAMES(LevelDifficulty, "Easy", "Medium", "Hard")

}  // namespace fortfire
