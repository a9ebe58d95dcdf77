/*
 * Shared templates that turn an enum value into its table entry and back, relying on each name
 * standing at the index of its value.
 */
#pragma once
// Internal: the name tables of keys, pad buttons and axes (case-insensitive look-up, lists).
#include <cctype>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform::input_names {

// The casts matter: std::tolower is undefined for negative char values.
inline bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

template <class E, size_t N>
std::optional<E> FromName(const std::string_view (&names)[N], std::string_view name) {
  for (size_t i = 0; i < N; ++i)
    if (SameText(name, names[i])) return static_cast<E>(i);
  return std::nullopt;
}

// A value outside the table, such as a Count member or a negative one that wraps to a huge index,
// gives "?".
template <class E, size_t N>
std::string_view NameOf(const std::string_view (&names)[N], E value) {
  const auto i = static_cast<size_t>(value);
  return i < N ? names[i] : "?";
}

template <size_t N>
std::string Joined(const std::string_view (&names)[N]) {
  std::string list;
  for (auto name : names) {
    if (!list.empty()) list += ", ";
    list += name;
  }
  return list;
}

}  // namespace platform::input_names
