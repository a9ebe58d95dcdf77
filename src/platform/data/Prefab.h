#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

// A designer template (an object tree in a JSON file under assets/), by its path without
// extension ("levels/Level01"). Instantiate it through a Container.
class Prefab {
 public:
  Prefab() = default;
  Prefab(std::string path, std::shared_ptr<const nlohmann::json> document)
      : _path(std::move(path)), _document(std::move(document)) {}
  const std::string& path() const { return _path; }
  const nlohmann::json* document() const { return _document.get(); }
  explicit operator bool() const { return _document != nullptr; }
  bool operator==(const Prefab& o) const { return _document == o._document; }

 private:
  std::string _path;
  std::shared_ptr<const nlohmann::json> _document;
};

}  // namespace platform
