/*
 * Keeps a registry of data asset types and loads assets of those types from JSON files, caching
 * each by path. A load looks up the type, parses the file, creates the object, reads its fields,
 * calls OnLoaded and then runs the checks. Fields that name other assets come back in through
 * LoadAssetForField, so loading is recursive. A type must be registered before it is first asked
 * for.
 */
#include "platform/data/AssetDatabase.h"

#include "platform/data/JsonText.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace platform {

namespace {
struct AssetTypes {
  std::map<std::string, std::unique_ptr<AssetTypeInfo>> byName;
  std::unordered_map<std::type_index, AssetTypeInfo*> byType;
};
// Built on first use, because registrations run while other files' static variables are
// initialised, in no order this file controls.
AssetTypes& Types() {
  static AssetTypes t;
  return t;
}
}  // namespace

void AssetRegistry::Add(std::unique_ptr<AssetTypeInfo> info) {
  // Takes the raw pointer before the move empties info; byName owns the entry and byType only
  // points at it.
  Types().byType[info->type] = info.get();
  Types().byName[info->name] = std::move(info);
}

const AssetTypeInfo* AssetRegistry::Find(std::type_index type) {
  auto it = Types().byType.find(type);
  return it == Types().byType.end() ? nullptr : it->second;
}

const AssetTypeInfo* AssetRegistry::Find(const std::string& name) {
  auto it = Types().byName.find(name);
  return it == Types().byName.end() ? nullptr : it->second.get();
}

DataAsset* LoadAssetForField(std::type_index type, const std::string& path, LoadContext& ctx) {
  if (!ctx.assets) ctx.Fail("data assets cannot be named here");
  try {
    return ctx.assets->LoadByType(type, path);
  } catch (const DataError& e) {
    ctx.Fail("data asset \"" + path + "\" cannot be loaded (" + e.what() + ")");
  }
}

DataAsset* AssetDatabase::LoadByType(std::type_index type, const std::string& path) {
  return Load(type, path, nullptr);
}

std::vector<DataError> AssetDatabase::Validate(std::type_index type, const std::string& path) {
  std::vector<DataError> failures;
  try {
    Load(type, path, &failures);
  } catch (const DataError& e) {
    // A filled list already holds each failed check, so the thrown summary is dropped; errors from
    // earlier steps arrive with the list empty.
    if (failures.empty()) failures.push_back(e);
  }
  return failures;
}

DataAsset* AssetDatabase::Load(std::type_index type, const std::string& path, std::vector<DataError>* failures) {
  const AssetTypeInfo* info = AssetRegistry::Find(type);
  const std::string file = FileOf(path);
  if (!info) throw DataError(file, "", "no data asset type is registered for this field");
  if (auto it = _loaded.find(path); it != _loaded.end()) {
    // Compares the exact dynamic type, so asking for a base class of the cached asset is refused
    // too.
    if (std::type_index(typeid(*it->second)) != type)
      throw DataError(file, "", "already loaded as another type than " + info->name);
    return it->second.get();
  }
  std::ifstream in(file);
  if (!in) throw DataError(file, "", info->name + " \"" + path + "\" does not exist");
  std::stringstream text;
  text << in.rdbuf();
  const Json doc = ParseJson(text.str(), file);
  if (!doc.is_object()) throw DataError(file, "", "a data asset must be a JSON object");
  if (doc.contains("type") && (!doc["type"].is_string() || doc["type"].get<std::string>() != info->name))
    throw DataError(file, "/type", "expected type \"" + info->name + "\", found " + DescribeJsonValue(doc["type"]));
  // Stored before its fields are read so that assets may refer to each other.
  auto asset = info->create();
  DataAsset* raw = asset.get();
  raw->SetIdentity(std::filesystem::path(path).filename().string(), path);
  _loaded.emplace(path, std::move(asset));
  LoadContext ctx;
  ctx.file = file;
  ctx.assets = this;
  try {
    // Must be the address of the DataAsset part, since the registered accessor casts the void*
    // back to DataAsset* before going to T*.
    info->reflection.ReadFields(static_cast<void*>(raw), doc, ctx, {"type"});
    raw->OnLoaded();
    Checker checker(file, "");
    info->reflection.RunChecks(static_cast<const void*>(raw), checker);
    if (!checker.ok()) {
      if (failures) *failures = checker.failures();
      throw Checker::Summary(checker.failures());
    }
  } catch (const DataError&) {
    // Drops the half-read entry, or the next request for this path would return it as loaded.
    _loaded.erase(path);
    throw;
  } catch (const std::exception& e) {
    _loaded.erase(path);
    throw DataError(file, "", e.what());
  }
  return raw;
}

std::vector<std::string> AssetDatabase::ListFolder(const std::string& folder) const {
  std::vector<std::string> out;
  std::error_code ec;
  const std::filesystem::path dir = std::filesystem::path(_root) / folder;
  if (!std::filesystem::is_directory(dir, ec)) throw DataError(dir.string(), "", "no such asset folder");
  for (auto& entry : std::filesystem::directory_iterator(dir, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json")
      out.push_back(folder + "/" + entry.path().stem().string());
  // Directory iteration has no fixed order, so sorting makes the result repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace platform
