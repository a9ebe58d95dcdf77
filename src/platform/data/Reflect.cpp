/*
 * Keeps the table of component types and uses each type's field accessors to move values between
 * JSON and objects. Register fills a TypeInfo and hands it to Add; it is then found by the name in
 * the data or by a component's exact dynamic type. Reading refuses unknown keys, while writing
 * covers the fields the type described.
 */
#include "platform/data/Reflect.h"

#include <algorithm>
#include <map>

namespace platform {

namespace {
// byName owns each TypeInfo; byType only points to the same objects.
struct Registry {
  std::map<std::string, std::unique_ptr<TypeInfo>> byName;
  std::unordered_map<std::type_index, TypeInfo*> byType;
};
Registry& TheRegistry() {
  // Made on first use, because PLATFORM_COMPONENT registers from static initializers, whose order
  // across sources is not fixed.
  static Registry r;
  return r;
}
}  // namespace

void ComponentRegistry::Add(std::unique_ptr<TypeInfo> info) {
  auto& r = TheRegistry();
  // Must come before the move below, which leaves `info` null.
  r.byType[info->type] = info.get();
  r.byName[info->name] = std::move(info);
}

const TypeInfo* ComponentRegistry::Find(const std::string& name) {
  auto& r = TheRegistry();
  auto it = r.byName.find(name);
  return it == r.byName.end() ? nullptr : it->second.get();
}

const TypeInfo* ComponentRegistry::Find(std::type_index type) {
  auto& r = TheRegistry();
  auto it = r.byType.find(type);
  return it == r.byType.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::Names() {
  std::vector<std::string> names;
  for (auto& [n, i] : TheRegistry().byName) names.push_back(n);
  return names;
}

const std::string* ComponentRegistryName(const Component& component) {
  const TypeInfo* info = ComponentRegistry::Of(component);
  return info ? &info->name : nullptr;
}

void TypeInfo::ReadFields(void* object, const Json& values, LoadContext& ctx,
                          const std::vector<std::string>& ignoredKeys) const {
  // Only keys present in `values` are written, so with an override the other fields keep what the
  // template gave them.
  for (auto& [key, value] : values.items()) {
    if (std::find(ignoredKeys.begin(), ignoredKeys.end(), key) != ignoredKeys.end()) continue;
    if (key == "comment") continue;
    LoadContext::Scope s(ctx, key);
    const FieldInfo* f = FindField(key);
    if (!f) ctx.Fail(name + " has no field \"" + key + "\"");
    try {
      f->read(object, value, ctx);
    } catch (const Json::exception& e) {
      // A codec that let a library error through still gets the file and the path.
      ctx.Fail(e.what());
    }
  }
}

void CheckRecord(const TypeInfo& info, const void* record, LoadContext& ctx) {
  if (info.checks.empty()) return;
  Checker checker(ctx.file, ctx.path);
  info.RunChecks(record, checker);
  if (!checker.ok()) throw checker.failures().front();
}

Json TypeInfo::WriteFields(const void* object) const {
  Json out = Json::object();
  for (auto& f : fields) out[f.name] = f.write(object);
  return out;
}

Json TypeInfo::ReadProperties(const void* object) const {
  Json out = Json::object();
  for (auto& p : properties) out[p.name] = p.get(object);
  return out;
}

}  // namespace platform
