#pragma once

namespace platform {

// How a positional sound fades with distance between its min and max distance.
enum class AudioRolloffMode { Logarithmic, Linear };

}  // namespace platform
