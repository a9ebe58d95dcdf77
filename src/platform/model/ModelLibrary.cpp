/*
 * Keeps one cache of loaded models for the whole program, keyed by file. Both ways of loading end
 * in LoadInto, which reads a file only when its key has no model yet. The reverse lookups walk the
 * same cache and compare addresses.
 */
#include "platform/model/ModelLibrary.h"

#include <filesystem>
#include <map>

#include "platform/model/GltfLoader.h"

namespace platform {

namespace {

struct Entry {
  std::shared_ptr<const Model> model;
  std::string assetPath;
};

std::map<std::string, Entry>& Cache() {
  static std::map<std::string, Entry> cache;
  return cache;
}

std::shared_ptr<const Model> LoadInto(const std::string& file, const std::string& assetPath) {
  std::error_code ec;
  // The canonical form lets different spellings of one path share an entry; if it cannot be worked
  // out, the path is used as given.
  std::string key = std::filesystem::weakly_canonical(file, ec).string();
  if (ec) key = file;
  Entry& e = Cache()[key];
  if (!e.model) {
    try {
      e.model = GltfLoader::Load(file);
    } catch (...) {
      // A failed load must not leave an empty entry behind, since ModelOf dereferences every
      // cached model.
      Cache().erase(key);
      throw;
    }
    e.assetPath = assetPath;
  }
  return e.model;
}

}  // namespace

std::shared_ptr<const Model> ModelLibrary::Load(const std::string& assetsDir, const std::string& path) {
  const std::string base = assetsDir + "/" + path;
  for (const char* ext : {".gltf", ".glb"})
    if (std::filesystem::is_regular_file(base + ext)) return LoadInto(base + ext, path);
  throw ModelError(base + ".gltf: the model file does not exist (nor " + path + ".glb)");
}

std::shared_ptr<const Model> ModelLibrary::LoadFile(const std::string& file) { return LoadInto(file, ""); }

std::string ModelLibrary::AssetPathOf(const Model& model) {
  for (auto& [key, e] : Cache())
    if (e.model.get() == &model) return e.assetPath;
  return "";
}

std::shared_ptr<const Model> ModelLibrary::ModelOf(const MeshData& mesh) {
  for (auto& [key, e] : Cache())
    if (e.model->SourceOf(mesh) != -1) return e.model;
  return nullptr;
}

std::vector<std::shared_ptr<const Model>> ModelLibrary::Loaded() {
  std::vector<std::shared_ptr<const Model>> models;
  for (auto& [key, e] : Cache()) models.push_back(e.model);
  return models;
}

}  // namespace platform
