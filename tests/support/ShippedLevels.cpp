#include "support/ShippedLevels.h"

#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "support/World.h"

namespace fortfire::testing {

namespace {

// The first component of type `type` in the object tree under `object`, in the order the file
// lists them; null when there is none.
const nlohmann::json* FindComponent(const nlohmann::json& object, const std::string& type) {
  if (!object.is_object()) return nullptr;
  if (const auto components = object.find("components"); components != object.end() && components->is_array())
    for (const nlohmann::json& c : *components)
      if (c.is_object() && c.value("type", "") == type) return &c;
  if (const auto children = object.find("children"); children != object.end() && children->is_array())
    for (const nlohmann::json& child : *children)
      if (const nlohmann::json* found = FindComponent(child, type)) return found;
  return nullptr;
}

}  // namespace

std::vector<std::string> ShippedLevels(const std::string& list) {
  const std::filesystem::path file = World::ProjectAssets() / "scenes" / "Main.json";
  std::ifstream in(file);
  if (!in) throw std::runtime_error(file.string() + ": cannot be read");
  const nlohmann::json scene = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
  if (scene.is_discarded()) throw std::runtime_error(file.string() + ": not JSON");
  const nlohmann::json* manager = FindComponent(scene, "LevelsManager");
  if (!manager) throw std::runtime_error(file.string() + ": no LevelsManager component");
  const auto entries = manager->find(list);
  if (entries == manager->end() || !entries->is_array())
    throw std::runtime_error(file.string() + ": the LevelsManager has no list " + list);
  std::vector<std::string> levels;
  for (const nlohmann::json& entry : *entries) {
    if (!entry.is_string()) throw std::runtime_error(file.string() + ": " + list + " holds " + entry.dump());
    levels.push_back(entry.get<std::string>());
  }
  return levels;
}

}  // namespace fortfire::testing
