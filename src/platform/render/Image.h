#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace platform {

// RGBA8 pixels read back from a frame, rows bottom to top (as screen points count them).
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  Color At(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f};
  }
  // Writes a PNG (top row first, as image viewers expect); false with `error` set on failure.
  bool SavePng(const std::string& path, std::string& error) const;
};

}  // namespace platform
