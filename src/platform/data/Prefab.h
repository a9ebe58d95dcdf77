#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

// A designer template (an object tree in a JSON file under assets/), by its path without
// extension ("levels/Level01"). Instantiate it through a Container.
//
// Copies share one source. A template that is only named (a level in the list of levels) need
// not keep its parsed tree in memory: Release() frees it, and the next document() reads the
// file again. Parsed trees cost about ten times their text.
class Prefab {
 public:
  Prefab() = default;
  // `file` is where the document came from; empty for one made in memory, which is never released.
  Prefab(std::string path, std::string file, std::shared_ptr<const nlohmann::json> document);

  const std::string& path() const;
  // The parsed tree, read again from its file after a Release(); null for an empty Prefab.
  // Throws DataError naming the file when it no longer reads as a template.
  const nlohmann::json* document() const;
  explicit operator bool() const { return _source != nullptr; }
  bool operator==(const Prefab& o) const { return _source == o._source; }

  // Frees the parsed tree (for every copy) until it is next needed. Only between builds: a
  // build holds pointers into the tree.
  void Release() const;
  bool IsParsed() const { return _source && _source->document; }

  // Reads and parses a template file. Throws DataError naming the file.
  static std::shared_ptr<const nlohmann::json> ReadFile(const std::string& path, const std::string& file);

 private:
  struct Source {
    std::string path;
    std::string file;
    std::shared_ptr<const nlohmann::json> document;
  };
  std::shared_ptr<Source> _source;
};

}  // namespace platform
