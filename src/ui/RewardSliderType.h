#pragma once
#include "platform/data/EnumNames.h"

namespace fortfire {

// How the roulette's slider is drawn: sliding over a straight bar, or a needle over a half dial.
enum class RewardSliderType { Moving = 0, Rotating = 1 };
PLATFORM_ENUM_NAMES(RewardSliderType, "Moving", "Rotating")

}  // namespace fortfire
