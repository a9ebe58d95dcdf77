/*
 * Holds a template's path, file and parsed tree in one source shared by the copies of a Prefab,
 * and parses the tree again on demand after it was freed. ReadFile throws before the source is
 * changed, so after a failed reread the next document() tries again.
 */
#include "platform/data/Prefab.h"

#include <fstream>
#include <sstream>

#include "platform/data/DataError.h"
#include "platform/data/JsonText.h"

namespace platform {

Prefab::Prefab(std::string path, std::string file, std::shared_ptr<const nlohmann::json> document)
    : _source(std::make_shared<Source>(Source{std::move(path), std::move(file), std::move(document)})) {}

const std::string& Prefab::path() const {
  // Static, so the reference returned for an empty Prefab stays valid.
  static const std::string none;
  return _source ? _source->path : none;
}

const nlohmann::json* Prefab::document() const {
  if (!_source) return nullptr;
  if (!_source->document) _source->document = ReadFile(_source->path, _source->file);
  return _source->document.get();
}

void Prefab::Release() const {
  // Without a file the tree could not be read again.
  if (_source && !_source->file.empty()) _source->document.reset();
}

std::shared_ptr<const nlohmann::json> Prefab::ReadFile(const std::string& path, const std::string& file) {
  std::ifstream in(file);
  if (!in) throw DataError(file, "", "template \"" + path + "\" does not exist");
  std::stringstream text;
  text << in.rdbuf();
  auto doc = std::make_shared<const nlohmann::json>(ParseJson(text.str(), file));
  if (!doc->is_object()) throw DataError(file, "", "a template must be a JSON object");
  return doc;
}

}  // namespace platform
