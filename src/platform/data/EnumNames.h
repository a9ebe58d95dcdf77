#pragma once
// Names of enum values, for designer data and logs, without the JSON machinery: an enum's
// header gives its names next to it and stays light for everyone who includes it.
//   enum class LevelType { Default, BossFight, BonusBossFight };
//   PLATFORM_ENUM_NAMES(LevelType, "Default", "BossFight", "BonusBossFight")
// The names are in the order of the values, which start at 0 and go up by one.
#include <cstddef>
#include <span>
#include <type_traits>

namespace platform {

// An enum with names (found next to it through PLATFORM_ENUM_NAMES).
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) { EnumNames(e); };

// The name of a value, "?" for a value without one.
template <class E>
const char* EnumName(E value) {
  auto names = EnumNames(E{});
  auto i = static_cast<size_t>(value);
  return i < names.size() ? names[i] : "?";
}

}  // namespace platform

#define PLATFORM_ENUM_NAMES(E, ...)                                \
  inline std::span<const char* const> EnumNames(E) {               \
    static const char* const kNames[] = {__VA_ARGS__};             \
    return std::span<const char* const>(kNames);                   \
  }
