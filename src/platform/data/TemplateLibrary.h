#pragma once
#include <functional>
#include <map>
#include <utility>
#include <set>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/data/LoadContext.h"
#include "platform/data/Prefab.h"

namespace platform {

class Component;
class GameObject;
class Scene;
class Transform;

// Reads object templates (JSON under the assets folder) and builds object trees from them.
// Built trees are not live: the caller injects them and then runs their creation hooks.
class TemplateLibrary {
 public:
  // The most objects one build may make, instances of other templates included. Far beyond any
  // level, it stops a template whose instances multiply (eight of eight of eight...) before a
  // single object is made.
  static constexpr size_t MAX_OBJECTS_PER_BUILD = 20000;

  explicit TemplateLibrary(std::string assetsDir) : _root(std::move(assetsDir)) {}

  // Parsed when first loaded and cached (a released tree is read again when needed). Throws
  // DataError when missing or malformed.
  Prefab Load(const std::string& path);
  bool IsLoaded(const std::string& path) const { return _cache.count(path) != 0; }
  // How many objects building the template makes (capped just past MAX_OBJECTS_PER_BUILD);
  // templates it cannot load count as none here and fail when built.
  size_t ObjectCount(const Prefab& prefab);
  GameObject* Build(const Prefab& prefab, Scene& scene, Transform* parent);
  // A scene file: its "children" become the scene's root objects.
  std::vector<GameObject*> BuildScene(const Prefab& prefab, Scene& scene);
  // Builds the template (or scene file) in `scratch`, runs every check its components declare
  // and takes it down again: every problem found, each naming its file and JSON path. Builds
  // run the same checks and fail on the first problem.
  // `inspect`, when given, sees the built tree before it is taken down (checks that span
  // several files look at it), whether or not its own checks passed.
  std::vector<DataError> Validate(const Prefab& prefab, Scene& scratch,
                                  const std::function<void(GameObject& root)>& inspect = {});

  // The component types the template's root object declares, its own first, then those of the
  // templates it is an instance of. Parts that cannot be loaded add nothing (a build reports them).
  std::vector<std::string> RootComponentTypes(const Prefab& prefab);

  std::string FileOf(const std::string& path) const { return _root + "/" + path + ".json"; }
  const std::string& root() const { return _root; }

 private:
  // Where a component's data came from, for the messages of its checks.
  struct ComponentOrigin {
    Component* component = nullptr;
    std::string file;
    std::string path;
    std::map<std::string, std::pair<std::string, std::string>> overriddenFields;  // field -> file, path
  };
  struct BuildState {
    Scene* scene = nullptr;
    std::vector<std::function<void()>> refs;
    std::vector<GameObject*> created;
    std::vector<ComponentOrigin> components;
    std::unordered_map<const Component*, size_t> componentIndex;  // into components
    int depth = 0;
    // The templates being expanded, outermost first, with those that the objects above the
    // build's parent are instances of: meeting one of them again is a cycle.
    std::vector<std::string> expanding;
  };
  GameObject* BuildNode(const nlohmann::json& node, Transform* parent, BuildState& st, LoadContext& ctx);
  void ApplyObjectKeys(GameObject& obj, const nlohmann::json& node, LoadContext& ctx, bool isInstance);
  void AddComponents(GameObject& obj, const nlohmann::json& list, BuildState& st, LoadContext& ctx);
  void ApplyOverrides(GameObject& instanceRoot, const nlohmann::json& overrides, BuildState& st, LoadContext& ctx);
  static std::vector<DataError> RunChecks(const BuildState& st);
  LoadContext ContextFor(const std::string& path, BuildState& st);
  void Abandon(BuildState& st);
  static std::vector<std::string> TemplatesAbove(const Transform* parent);
  void RefuseCycle(const std::string& path, const BuildState& st, LoadContext& ctx) const;
  size_t CountNode(const nlohmann::json& node);
  void CheckObjectBudget(const Prefab& prefab, size_t objects);

  std::string _root;
  std::map<std::string, Prefab> _cache;
  std::map<std::string, size_t> _objectCounts;  // per template path, each counted once
  std::set<std::string> _counting;              // templates being counted (a cycle counts 0)
};

}  // namespace platform
