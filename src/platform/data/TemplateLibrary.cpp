/*
 * Builds trees of game objects from JSON templates, or nothing at all when a step fails. A build
 * first counts the objects the template expands to, then BuildNode walks the JSON recursively,
 * loading the templates it names and creating objects and components. References wait in the
 * BuildState until the tree is complete, and the types' checks run last, on the final values. The
 * BuildState also lists what was created, so that Abandon can take it back out of the scene.
 * Parsed templates and object counts are cached by path across builds.
 */
#include "platform/data/TemplateLibrary.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/JsonText.h"
#include "platform/data/Reflect.h"

namespace platform {

using Json = nlohmann::json;

namespace {

// In BuildNode a child costs one level, and a template instance costs one for itself and one for
// the template's root.
constexpr int MAX_NESTING = 32;

// A key added here also needs code that reads it, or it is accepted without effect, as "comment"
// is.
const std::set<std::string>& ObjectKeys() {
  static const std::set<std::string> keys{"name",     "layer",      "active",   "position",
                                          "rotation", "scale",      "components", "children",
                                          "template", "override",   "comment"};
  return keys;
}

}  // namespace

// The scene is searched only when there is no root. A path that leads nowhere gives null, which
// ApplyOverrides turns into an error.
GameObject* ResolveReference(GameObject* root, Scene* scene, const std::string& path) {
  if (root) {
    if (path.empty() || path == ".") return root;
    Transform* t = root->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
  }
  return scene ? scene->Find(path) : nullptr;
}

Prefab LoadPrefabForField(const std::string& path, LoadContext& ctx) {
  if (!ctx.templates) ctx.Fail("templates cannot be named here");
  try {
    // Read now, so a broken file is an error of the data that names it; but a template that is
    // only named here (each level in the list of levels) keeps no parsed tree until it is built.
    const bool known = ctx.templates->IsLoaded(path);
    Prefab prefab = ctx.templates->Load(path);
    // Release frees the tree for all copies, so a template that was loaded before is left alone:
    // the build now reading this field may hold pointers into it.
    if (!known) prefab.Release();
    return prefab;
  } catch (const DataError& e) {
    ctx.Fail("template \"" + path + "\" cannot be loaded (" + e.what() + ")");
  }
}

Prefab TemplateLibrary::Load(const std::string& path) {
  if (auto it = _cache.find(path); it != _cache.end()) return it->second;
  const std::string file = FileOf(path);
  Prefab prefab(path, file, Prefab::ReadFile(path, file));
  _cache.emplace(path, prefab);
  return prefab;
}

// Counts the objects a node expands to, without building any. An instance adds no object of its
// own, because its root is the template's root: an instance of a 5-object template with 2
// childless plain objects added under it counts 5 + 2 = 7. A malformed node counts as 0 here,
// since BuildNode reports it with its file and path.
size_t TemplateLibrary::CountNode(const Json& node) {
  // One above the limit is enough to know the budget is exceeded; stopping there keeps the sum of
  // nested templates from overflowing.
  constexpr size_t CAP = MAX_OBJECTS_PER_BUILD + 1;
  if (!node.is_object()) return 0;
  size_t count = 0;
  if (auto it = node.find("template"); it != node.end()) {
    if (!it->is_string()) return 0;
    const std::string path = it->get<std::string>();
    if (auto known = _objectCounts.find(path); known != _objectCounts.end()) {
      count = known->second;
    } else if (!_counting.count(path)) {
      Prefab inner;
      try {
        inner = Load(path);
      } catch (const DataError&) {
        return 0;
      }
      // While a path is in _counting, meeting it again adds 0, which ends the recursion for a
      // template that contains itself. Refusing such a template is left to RefuseCycle.
      _counting.insert(path);
      count = CountNode(*inner.document());
      _counting.erase(path);
      _objectCounts[path] = count;
    }
  } else {
    count = 1;
  }
  if (auto it = node.find("children"); it != node.end() && it->is_array())
    for (const Json& child : *it) {
      count = std::min(CAP, count + CountNode(child));
      if (count == CAP) break;
    }
  return std::min(CAP, count);
}

size_t TemplateLibrary::ObjectCount(const Prefab& prefab) {
  if (!prefab) return 0;
  if (auto known = _objectCounts.find(prefab.path()); known != _objectCounts.end()) return known->second;
  _counting.insert(prefab.path());
  const size_t count = CountNode(*prefab.document());
  _counting.erase(prefab.path());
  return _objectCounts[prefab.path()] = count;
}

void TemplateLibrary::CheckObjectBudget(const Prefab& prefab, size_t objects) {
  if (objects <= MAX_OBJECTS_PER_BUILD) return;
  throw DataError(FileOf(prefab.path()), "",
                  "template \"" + prefab.path() + "\" expands to more than " + std::to_string(MAX_OBJECTS_PER_BUILD) +
                      " objects with the instances it holds; nothing was built");
}

// The path starts empty and neither refRoot nor refScene is set, so a nested template gets error
// paths of its own rather than those of the file that names it.
LoadContext TemplateLibrary::ContextFor(const std::string& path, BuildState& st) {
  LoadContext ctx;
  ctx.file = FileOf(path);
  ctx.assets = Engine::Current() ? &Engine::Current()->Assets() : nullptr;
  ctx.templates = this;
  ctx.pendingRefs = &st.refs;
  return ctx;
}

// Works in three passes: expire, detach, remove from the scene. Parents were recorded before their
// children, so the first two passes go backwards to reach children first. Detaching comes before
// removal so that no object goes while another still hangs under it.
void TemplateLibrary::Abandon(BuildState& st) {
  // Nothing built here is live yet, so no hooks run: just drop the objects.
  for (auto it = st.created.rbegin(); it != st.created.rend(); ++it) {
    GameObject* g = *it;
    g->ExpireLife();
    for (auto& c : g->components()) c->ExpireLife();
  }
  for (auto it = st.created.rbegin(); it != st.created.rend(); ++it) {
    GameObject* g = *it;
    g->transform().SetParent(nullptr, false);
  }
  for (auto* g : st.created) st.scene->Release(*g).reset();
}

// Lists the templates whose instances enclose `parent`, outermost first. An object's
// _templatePaths has the innermost template first, hence the reverse iterators, and each
// ancestor's paths go in front. An object with {"b", "a"} under one with {"level"} gives level, a,
// b.
std::vector<std::string> TemplateLibrary::TemplatesAbove(const Transform* parent) {
  std::vector<std::string> paths;
  for (const Transform* t = parent; t; t = t->parent()) {
    const auto& own = t->gameObject()._templatePaths;
    paths.insert(paths.begin(), own.rbegin(), own.rend());
  }
  return paths;
}

// With st.expanding at {"a", "b"}, asking for "a" fails with the chain "a > b > a".
void TemplateLibrary::RefuseCycle(const std::string& path, const BuildState& st, LoadContext& ctx) const {
  const auto first = std::find(st.expanding.begin(), st.expanding.end(), path);
  if (first == st.expanding.end()) return;
  std::string chain;
  for (auto it = first; it != st.expanding.end(); ++it) chain += *it + " > ";
  ctx.Fail("template \"" + path + "\" would be built inside an instance of itself (" + chain + path +
           "): a template may not reach itself through its children, a pool, a unit kind or a level list");
}

GameObject* TemplateLibrary::Build(const Prefab& prefab, Scene& scene, Transform* parent) {
  CheckObjectBudget(prefab, ObjectCount(prefab));
  BuildState st;
  st.scene = &scene;
  // A build under an existing object starts with the templates above it, so a template
  // instantiated inside its own instance is refused even when each build alone has no cycle.
  st.expanding = TemplatesAbove(parent);
  LoadContext ctx = ContextFor(prefab.path(), st);
  try {
    RefuseCycle(prefab.path(), st, ctx);
    st.expanding.push_back(prefab.path());
    GameObject* root = BuildNode(*prefab.document(), parent, st, ctx);
    root->_templatePaths.push_back(prefab.path());
    // References come before the checks, so that the checks see them resolved.
    for (auto& resolve : st.refs) resolve();
    if (auto failures = RunChecks(st); !failures.empty()) throw Checker::Summary(failures);
    return root;
  } catch (...) {
    Abandon(st);
    throw;
  }
}

std::vector<GameObject*> TemplateLibrary::BuildScene(const Prefab& prefab, Scene& scene) {
  CheckObjectBudget(prefab, ObjectCount(prefab));
  BuildState st;
  st.scene = &scene;
  LoadContext ctx = ContextFor(prefab.path(), st);
  // With refScene set, BuildNode leaves refRoot null, so references in the scene file start from
  // the scene and not from the first object built.
  ctx.refScene = &scene;
  std::vector<GameObject*> roots;
  st.expanding.push_back(prefab.path());
  try {
    const Json& doc = *prefab.document();
    for (auto& [key, value] : doc.items())
      if (key != "name" && key != "children" && key != "comment") {
        LoadContext::Scope s(ctx, key);
        ctx.Fail("a scene file holds only \"name\" and \"children\"");
      }
    if (doc.contains("children")) {
      LoadContext::Scope s(ctx, "children");
      if (!doc["children"].is_array()) ctx.Fail("expected a list of objects");
      for (size_t i = 0; i < doc["children"].size(); ++i) {
        LoadContext::Scope si(ctx, i);
        roots.push_back(BuildNode(doc["children"][i], nullptr, st, ctx));
        roots.back()->_templatePaths.push_back(prefab.path());
      }
    }
    for (auto& resolve : st.refs) resolve();
    if (auto failures = RunChecks(st); !failures.empty()) throw Checker::Summary(failures);
  } catch (...) {
    Abandon(st);
    throw;
  }
  return roots;
}

// Does a trial build in `scratch` and takes it out again after success or a DataError. Failed
// checks are all returned, while a DataError from BuildNode ends the build and is reported alone.
// `inspect` also runs when checks failed, and must not keep pointers into the tree.
std::vector<DataError> TemplateLibrary::Validate(const Prefab& prefab, Scene& scratch,
                                                const std::function<void(GameObject& root)>& inspect) {
  std::vector<DataError> failures;
  BuildState st;
  st.scene = &scratch;
  try {
    CheckObjectBudget(prefab, ObjectCount(prefab));
    LoadContext ctx = ContextFor(prefab.path(), st);
    st.expanding.push_back(prefab.path());
    GameObject* root = BuildNode(*prefab.document(), nullptr, st, ctx);
    for (auto& resolve : st.refs) resolve();
    failures = RunChecks(st);
    if (inspect && root) inspect(*root);
  } catch (const DataError& e) {
    failures.push_back(e);
  }
  Abandon(st);
  return failures;
}

// Follows the chain of root templates through their JSON, without building: own types first, then
// those of the template the root is an instance of. A type named on two levels is listed twice. A
// template that cannot be loaded ends the list with what was found so far.
std::vector<std::string> TemplateLibrary::RootComponentTypes(const Prefab& prefab) {
  std::vector<std::string> types;
  const Json* node = prefab.document();
  Prefab inner;
  // The depth limit also ends a chain that loops, which nothing else here would notice.
  for (int depth = 0; node && node->is_object() && depth < MAX_NESTING; ++depth) {
    if (auto it = node->find("components"); it != node->end() && it->is_array())
      for (const Json& component : *it)
        if (component.is_object() && component.contains("type") && component["type"].is_string())
          types.push_back(component["type"].get<std::string>());
    auto base = node->find("template");
    if (base == node->end() || !base->is_string()) break;
    try {
      inner = Load(base->get<std::string>());
    } catch (const DataError&) {
      break;
    }
    node = inner.document();
  }
  return types;
}

std::vector<DataError> TemplateLibrary::RunChecks(const BuildState& st) {
  std::vector<DataError> failures;
  for (const ComponentOrigin& origin : st.components) {
    const TypeInfo* info = ComponentRegistry::Of(*origin.component);
    if (!info || info->checks.empty()) continue;
    Checker checker(origin.file, origin.path);
    // An overridden field is reported at its own place, for example
    // "/override/Body/Fortress/_health" in the outer file. When several levels override it, the
    // outermost was recorded last and names the place, just as its value is the one in force.
    for (const auto& [field, where] : origin.overriddenFields) checker.SetFieldOrigin(field, where.first, where.second);
    info->RunChecks(info->fromComponent(origin.component), checker);
    failures.insert(failures.end(), checker.failures().begin(), checker.failures().end());
  }
  return failures;
}

// Returns the object for one JSON node, with its whole subtree built. If a step throws, the
// objects made so far stay in st.created for the caller to abandon.
GameObject* TemplateLibrary::BuildNode(const Json& node, Transform* parent, BuildState& st, LoadContext& ctx) {
  if (!node.is_object()) ctx.Fail("expected an object, found " + DescribeJsonType(node));
  for (auto& [key, value] : node.items())
    if (!ObjectKeys().count(key)) {
      LoadContext::Scope s(ctx, key);
      ctx.Fail("unknown key \"" + key + "\"");
    }
  if (++st.depth > MAX_NESTING) ctx.Fail("templates nest too deeply (a template that contains itself?)");

  GameObject* obj = nullptr;
  if (node.contains("template")) {
    LoadContext::Scope s(ctx, "template");
    if (!node["template"].is_string()) ctx.Fail("expected a template path");
    const std::string path = node["template"].get<std::string>();
    Prefab inner;
    try {
      inner = Load(path);
    } catch (const DataError& e) {
      ctx.Fail(std::string("cannot use template: ") + e.what());
    }
    RefuseCycle(path, st, ctx);
    LoadContext innerCtx = ContextFor(path, st);
    st.expanding.push_back(path);
    obj = BuildNode(*inner.document(), parent, st, innerCtx);
    st.expanding.pop_back();
    obj->_templatePaths.push_back(path);
  } else {
    if (node.contains("override")) {
      LoadContext::Scope s(ctx, "override");
      ctx.Fail("\"override\" belongs to a template instance");
    }
    std::string name = "GameObject";
    if (node.contains("name")) {
      LoadContext::Scope s(ctx, "name");
      FieldCodec<std::string>::Read(node["name"], name, ctx);
    }
    obj = &st.scene->Adopt(std::make_unique<GameObject>(name));
    // Recorded at once, so Abandon finds the object if a later key fails.
    st.created.push_back(obj);
    if (parent) obj->transform().SetParent(parent, false);
    if (!ctx.refRoot && !ctx.refScene) ctx.refRoot = obj;
  }

  ApplyObjectKeys(*obj, node, ctx, node.contains("template"));
  // Runs before this node's own components and children are added, so override paths reach only
  // what the template built.
  if (node.contains("override")) {
    LoadContext::Scope s(ctx, "override");
    LoadContext overrideCtx = ctx;
    ApplyOverrides(*obj, node["override"], st, overrideCtx);
  }
  if (node.contains("components")) {
    LoadContext::Scope s(ctx, "components");
    AddComponents(*obj, node["components"], st, ctx);
  }
  if (node.contains("children")) {
    LoadContext::Scope s(ctx, "children");
    if (!node["children"].is_array()) ctx.Fail("expected a list of objects");
    for (size_t i = 0; i < node["children"].size(); ++i) {
      LoadContext::Scope si(ctx, i);
      BuildNode(node["children"][i], &obj->transform(), st, ctx);
    }
  }
  --st.depth;
  return obj;
}

// Keys that are absent change nothing, so an instance keeps its template's layer, transform and
// the rest. `isInstance` is true for override targets as well.
void TemplateLibrary::ApplyObjectKeys(GameObject& obj, const Json& node, LoadContext& ctx, bool isInstance) {
  // A plain object was named when BuildNode created it; an instance still carries its template's
  // name.
  if (isInstance && node.contains("name")) {
    LoadContext::Scope s(ctx, "name");
    std::string name;
    FieldCodec<std::string>::Read(node["name"], name, ctx);
    obj.SetName(name);
  }
  if (node.contains("layer")) {
    LoadContext::Scope s(ctx, "layer");
    const Json& l = node["layer"];
    if (l.is_string()) {
      auto index = Layers::IndexOf(l.get<std::string>());
      if (!index) ctx.Fail("unknown layer \"" + l.get<std::string>() + "\"");
      obj.SetLayer(*index);
    } else if (l.is_number_integer() && l.get<int>() >= 0 && l.get<int>() < Layers::COUNT) {
      obj.SetLayer(l.get<int>());
    } else {
      ctx.Fail("expected a layer name or a number from 0 to 31");
    }
  }
  if (node.contains("active")) {
    LoadContext::Scope s(ctx, "active");
    bool active = true;
    FieldCodec<bool>::Read(node["active"], active, ctx);
    obj.SetActive(active);
  }
  if (node.contains("position")) {
    LoadContext::Scope s(ctx, "position");
    Vector3 p{0.0f};
    FieldCodec<Vector3>::Read(node["position"], p, ctx);
    obj.transform().SetLocalPosition(p);
  }
  if (node.contains("rotation")) {
    LoadContext::Scope s(ctx, "rotation");
    Quaternion q = kIdentityRotation;
    FieldCodec<Quaternion>::Read(node["rotation"], q, ctx);
    obj.transform().SetLocalRotation(q);
  }
  if (node.contains("scale")) {
    LoadContext::Scope s(ctx, "scale");
    Vector3 v{1.0f};
    FieldCodec<Vector3>::Read(node["scale"], v, ctx);
    obj.transform().SetLocalScale(v);
  }
}

void TemplateLibrary::AddComponents(GameObject& obj, const Json& list, BuildState& st, LoadContext& ctx) {
  if (!list.is_array()) ctx.Fail("expected a list of components");
  for (size_t i = 0; i < list.size(); ++i) {
    LoadContext::Scope si(ctx, i);
    const Json& c = list[i];
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
      ctx.Fail("a component needs a \"type\"");
    const std::string type = c["type"].get<std::string>();
    const TypeInfo* info = ComponentRegistry::Find(type);
    if (!info) {
      LoadContext::Scope st(ctx, "type");
      ctx.Fail("unknown component \"" + type + "\"");
    }
    Component& component = obj.AddComponentInstance(info->create(), info->name);
    // Taken before the push, so it is the index of the entry added next. An index stays valid
    // while the list grows.
    st.componentIndex[&component] = st.components.size();
    st.components.push_back(ComponentOrigin{&component, ctx.file, ctx.path, {}});
    info->ReadFields(info->fromComponent(&component), c, ctx, {"type"});
  }
}

void TemplateLibrary::ApplyOverrides(GameObject& instanceRoot, const Json& overrides, BuildState& st,
                                     LoadContext& ctx) {
  if (!overrides.is_object()) ctx.Fail("expected an object of object paths");
  for (auto& [path, changes] : overrides.items()) {
    LoadContext::Scope sp(ctx, path);
    GameObject* target = ResolveReference(&instanceRoot, nullptr, path);
    if (!target) ctx.Fail("the template has no object at \"" + path + "\"");
    if (!changes.is_object()) ctx.Fail("expected an object of changes");
    // Object keys are collected and applied together after the components, under the object's
    // path, so an error in one points to, say, "/override/Body/position".
    Json objectKeys = Json::object();
    for (auto& [key, value] : changes.items()) {
      if (key == "name" || key == "layer" || key == "active" || key == "position" || key == "rotation" ||
          key == "scale") {
        objectKeys[key] = value;
        continue;
      }
      LoadContext::Scope sk(ctx, key);
      Component* found = nullptr;
      // The first component of the type is taken; a second one of the same type cannot be reached
      // by an override.
      for (auto& c : target->components())
        if (c->TypeName() == key) {
          found = c.get();
          break;
        }
      if (!found) ctx.Fail("\"" + path + "\" has no component \"" + key + "\"");
      const TypeInfo* info = ComponentRegistry::Of(*found);
      if (!value.is_object()) ctx.Fail("expected an object of fields");
      info->ReadFields(info->fromComponent(found), value, ctx);
      // The checks' messages for these fields point here, where the value was set.
      if (auto at = st.componentIndex.find(found); at != st.componentIndex.end())
        for (auto& [field, fieldValue] : value.items())
          st.components[at->second].overriddenFields[field] = {ctx.file, ctx.path + "/" + field};
    }
    ApplyObjectKeys(*target, objectKeys, ctx, true);
  }
}

}  // namespace platform
