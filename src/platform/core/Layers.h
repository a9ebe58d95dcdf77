#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// The 32 named layers. Names come from the designer configuration; unnamed layers are "".
class Layers {
 public:
  static constexpr int COUNT = 32;
  static const std::string& Name(int layer);
  static std::optional<int> IndexOf(const std::string& name);
  static void SetName(int layer, std::string name);
  static void ResetToDefaults();
};

// A set of layers, one bit each.
struct LayerMask {
  uint32_t value = 0;
  constexpr LayerMask() = default;
  constexpr explicit LayerMask(uint32_t v) : value(v) {}
  static constexpr LayerMask All() { return LayerMask(0xFFFFFFFFu); }
  constexpr bool Contains(int layer) const { return (value >> (layer & 31)) & 1u; }
  bool operator==(const LayerMask&) const = default;
};

}  // namespace platform
