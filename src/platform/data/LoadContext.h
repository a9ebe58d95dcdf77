#pragma once
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/data/DataError.h"

namespace platform {

class AssetDatabase;
class TemplateLibrary;
class GameObject;
class Scene;

// Where a value being read comes from, for error messages, and what it may refer to.
class LoadContext {
 public:
  std::string file;
  std::string path;  // JSON pointer of the value being read
  AssetDatabase* assets = nullptr;
  TemplateLibrary* templates = nullptr;
  GameObject* refRoot = nullptr;  // in-template references are paths from here
  Scene* refScene = nullptr;      // ... or, in a scene file, from the scene's root
  // In-template references are resolved once the whole tree exists.
  std::vector<std::function<void()>>* pendingRefs = nullptr;

  [[noreturn]] void Fail(const std::string& message) const { throw DataError(file, path, message); }

  // Appends a key or index to the path for the lifetime of the scope.
  class Scope {
   public:
    Scope(LoadContext& ctx, const std::string& key) : _ctx(ctx), _size(ctx.path.size()) {
      ctx.path += "/" + key;
    }
    Scope(LoadContext& ctx, size_t index) : Scope(ctx, std::to_string(index)) {}
    ~Scope() { _ctx.path.resize(_size); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    LoadContext& _ctx;
    size_t _size;
  };
};

}  // namespace platform
