#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/data/AssetDatabase.h"
#include "platform/log/Log.h"

namespace fortfire {

// The cached assets of one folder for the running engine. A missing folder reads as empty
// (with a warning); a bad file is a data error naming it.
template <class T>
class Catalogue {
 public:
  static std::vector<T*> Get(const char* folder) {
    platform::Engine& engine = platform::Engine::Get();
    auto* cache = engine.GetService<Catalogue<T>>();
    if (!cache) {
      engine.SetService(std::make_shared<Catalogue<T>>());
      cache = engine.GetService<Catalogue<T>>();
    }
    if (cache->_items.empty()) {
      std::error_code ec;
      if (!std::filesystem::is_directory(std::filesystem::path(engine.Assets().root()) / folder, ec)) {
        platform::Log::Warning("[Catalogue] no asset folder \"{0}\"", folder);
        return {};
      }
      cache->_items = engine.Assets().LoadAll<T>(folder);
    }
    return cache->_items;
  }

 private:
  std::vector<T*> _items;
};

}  // namespace fortfire
