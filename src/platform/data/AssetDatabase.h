#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/data/DataAsset.h"
#include "platform/data/Reflect.h"

namespace platform {

// Every data asset type the designer files can hold, with the folder they usually live in.
struct AssetTypeInfo {
  std::string name;
  std::type_index type = std::type_index(typeid(void));
  std::function<std::unique_ptr<DataAsset>()> create;
  TypeInfo reflection;
};

class AssetRegistry {
 public:
  template <class T>
  static bool Register(const char* name) {
    auto info = std::make_unique<AssetTypeInfo>();
    info->name = name;
    info->type = std::type_index(typeid(T));
    info->create = [] { return std::unique_ptr<DataAsset>(new T()); };
    info->reflection.name = name;
    info->reflection.type = info->type;
    if constexpr (Describable<T>) {
      Reflect<T> r(info->reflection, [](void* o) { return static_cast<T*>(static_cast<DataAsset*>(o)); });
      T::Describe(r);
    }
    Add(std::move(info));
    return true;
  }
  static const AssetTypeInfo* Find(std::type_index type);
  static const AssetTypeInfo* Find(const std::string& name);

 private:
  static void Add(std::unique_ptr<AssetTypeInfo> info);
};

// Loads data assets (JSON files under the assets folder) by path and by folder, once each.
class AssetDatabase {
 public:
  explicit AssetDatabase(std::string assetsDir) : _root(std::move(assetsDir)) {}

  template <class T> T* Load(const std::string& path) {
    return dynamic_cast<T*>(LoadByType(std::type_index(typeid(T)), path));
  }
  // Every asset of the type in assets/<folder>/*.json, in file-name order.
  template <class T> std::vector<T*> LoadAll(const std::string& folder) {
    std::vector<T*> out;
    for (auto& path : ListFolder(folder)) out.push_back(Load<T>(path));
    return out;
  }
  // Throws DataError naming the file and the JSON path.
  DataAsset* LoadByType(std::type_index type, const std::string& path);
  // Loads the asset as LoadByType does, but gives every problem its checks find instead of the
  // first (a field that cannot be read still stops the file there). Empty when it loaded.
  std::vector<DataError> Validate(std::type_index type, const std::string& path);
  std::vector<std::string> ListFolder(const std::string& folder) const;
  const std::string& root() const { return _root; }
  std::string FileOf(const std::string& path) const { return _root + "/" + path + ".json"; }

 private:
  DataAsset* Load(std::type_index type, const std::string& path, std::vector<DataError>* failures);

  std::string _root;
  std::map<std::string, std::unique_ptr<DataAsset>> _loaded;
};

}  // namespace platform

// Registers a data asset type so fields and folders can name it.
#define PLATFORM_ASSET(T)                                                            \
  static const bool PLATFORM_CONCAT(kAssetRegistered_, __COUNTER__) [[maybe_unused]] = \
      ::platform::AssetRegistry::Register<T>(#T)
