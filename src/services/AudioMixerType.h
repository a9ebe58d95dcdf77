#pragma once
#include "platform/data/EnumNames.h"

namespace fortfire {

// The mixer groups the player can switch on and off in the settings.
enum class AudioMixerType { Master = 0, Effects = 1, Music = 2 };
PLATFORM_ENUM_NAMES(AudioMixerType, "Master", "Effects", "Music")

}  // namespace fortfire
