/*
 * Holds the one table of layer names shared by the whole program, built with its defaults on first
 * use and changed in place by SetName and ResetToDefaults.
 */
#include "platform/core/Layers.h"

namespace platform {

namespace {
std::array<std::string, Layers::COUNT>& Table() {
  static std::array<std::string, Layers::COUNT> names = [] {
    std::array<std::string, Layers::COUNT> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}
}  // namespace

// The index wraps, so 37 reads layer 5; SetName does not wrap and throws std::out_of_range
// instead.
const std::string& Layers::Name(int layer) { return Table().at(static_cast<size_t>(layer & 31)); }

std::optional<int> Layers::IndexOf(const std::string& name) {
  // Unnamed layers are stored as "", so an empty name would otherwise match the first of them.
  if (name.empty()) return std::nullopt;
  auto& t = Table();
  for (int i = 0; i < COUNT; ++i)
    if (t[static_cast<size_t>(i)] == name) return i;
  return std::nullopt;
}

void Layers::SetName(int layer, std::string name) { Table().at(static_cast<size_t>(layer)) = std::move(name); }

void Layers::ResetToDefaults() {
  auto& t = Table();
  for (auto& n : t) n.clear();
  t[0] = "Default";
  t[1] = "TransparentFX";
  t[2] = "Ignore Raycast";
  t[4] = "Water";
  t[5] = "UI";
}

}  // namespace platform
