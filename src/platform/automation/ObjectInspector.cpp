/*
 * Looks up game objects by path and turns their state into JSON. Registered component types are
 * read through their TypeInfo, whose accessors take the untyped pointer that Reflected supplies;
 * members of the object itself go through ObjectMember instead. CheckMember judges names from the
 * registry alone, without an object, while ReadMember fetches the value from a particular one.
 */
#include "platform/automation/ObjectInspector.h"

#include "platform/app/Engine.h"
#include "platform/automation/ScriptError.h"
#include "platform/core/TypeName.h"
#include "platform/data/Reflect.h"

namespace platform {

namespace {

using Json = nlohmann::json;

// CheckMember accepts these names and ObjectMember reads them. A new member has to be added in
// both places and in the error text of CheckMember, which spells the list out again.
const char* const kObjectMembers[] = {"name", "active", "activeInHierarchy", "layer", "position",
                                      "localPosition"};

Json ObjectMember(const GameObject& object, const std::string& member) {
  if (member == "name") return object.name();
  if (member == "active") return object.activeSelf();
  if (member == "activeInHierarchy") return object.activeInHierarchy();
  if (member == "layer") return object.layer();
  if (member == "position") return FieldCodec<Vector3>::Write(object.transform().position());
  if (member == "localPosition") return FieldCodec<Vector3>::Write(object.transform().localPosition());
  throw ScriptError("objects have no member \"" + member + "\"");
}

// A type missing from the registry still gets a name, taken from its runtime type.
std::string ComponentTypeName(const Component& component) {
  if (const TypeInfo* info = ComponentRegistry::Of(component)) return info->name;
  return ReadableTypeName(typeid(component));
}

// The cast is needed because fromComponent takes a non-const pointer; callers here use the result
// only to fetch values. `info` must be the component's own, since its accessors interpret the
// untyped pointer.
void* Reflected(const TypeInfo& info, const Component& component) {
  return info.fromComponent(const_cast<Component*>(&component));
}

std::string MemberList(const TypeInfo& info) {
  std::string list;
  auto add = [&](const std::string& name) { list += (list.empty() ? "" : ", ") + name; };
  for (auto& f : info.fields) add(f.name);
  for (auto& p : info.properties) add(p.name);
  return list.empty() ? "none" : list;
}

}  // namespace

GameObject* ObjectInspector::Find(const std::string& path) const {
  if (path.empty()) return nullptr;
  // The active scene is asked for only when there is one. A match in it hides a persistent object
  // at the same path.
  if (_engine.HasActiveScene())
    if (GameObject* found = _engine.ActiveScene().Find(path)) return found;
  return _engine.PersistentScene().Find(path);
}

GameObject& ObjectInspector::Require(const std::string& path) const {
  if (GameObject* found = Find(path)) return *found;
  // Completes the sentence below: either `in scene "Menu" or among the objects kept across loads`,
  // or `in no scene nor among the objects kept across loads`.
  const std::string where =
      _engine.HasActiveScene() ? "in scene \"" + _engine.ActiveScene().name() + "\" or" : "in no scene nor";
  throw ScriptError("no object at path \"" + path + "\" " + where + " among the objects kept across loads");
}

Json ObjectInspector::Dump(const GameObject& object) {
  Json out;
  out["path"] = object.Path();
  out["active"] = object.activeSelf();
  out["activeInHierarchy"] = object.activeInHierarchy();
  out["layer"] = object.layer();
  out["position"] = FieldCodec<Vector3>::Write(object.transform().position());
  Json children = Json::array();
  for (const Transform* child : object.transform().children()) children.push_back(child->gameObject().name());
  out["children"] = std::move(children);

  Json components = Json::array();
  for (auto& component : object.components()) {
    // The transform is left out because its position and children are already given above.
    // Components waiting to be destroyed are left out as in ReadMember, so both show the same set.
    if (component.get() == &object.transform() || component->IsDestroyRequested()) continue;
    Json entry;
    entry["type"] = ComponentTypeName(*component);
    if (auto* behaviour = dynamic_cast<const Behaviour*>(component.get())) entry["enabled"] = behaviour->enabled();
    // An unregistered component is listed with its type, and `enabled` if it is a Behaviour, but
    // without the "fields" and "properties" keys.
    if (const TypeInfo* info = ComponentRegistry::Of(*component)) {
      void* reflected = Reflected(*info, *component);
      entry["fields"] = info->WriteFields(reflected);
      entry["properties"] = info->ReadProperties(reflected);
    }
    components.push_back(std::move(entry));
  }
  out["components"] = std::move(components);
  return out;
}

void ObjectInspector::CheckMember(const std::string& component, const std::string& member) {
  if (component == OBJECT_MEMBERS) {
    for (const char* known : kObjectMembers)
      if (member == known) return;
    throw ScriptError("objects have no member \"" + member +
                      "\" (known: name, active, activeInHierarchy, layer, position, localPosition)");
  }
  const TypeInfo* info = ComponentRegistry::Find(component);
  // A type that is registered without a `create` function counts as unknown too.
  if (!info || !info->create) throw ScriptError("unknown component type \"" + component + "\"");
  if (info->FindField(member)) return;
  for (auto& p : info->properties)
    if (p.name == member) return;
  throw ScriptError(component + " has no field or property \"" + member + "\" (it has: " + MemberList(*info) + ")");
}

// Reads the first live component of the named type that has the member, so a second one of the
// same type is not reached. An empty result can also mean that the component is there but lacks
// the member; running CheckMember first rules that out. An unknown object member throws instead.
std::optional<Json> ObjectInspector::ReadMember(const GameObject& object, const std::string& component,
                                                const std::string& member) {
  if (component == OBJECT_MEMBERS) return ObjectMember(object, member);
  for (auto& c : object.components()) {
    // Passing over a dying component lets a replacement of the same type further on be read.
    if (c->IsDestroyRequested()) continue;
    const TypeInfo* info = ComponentRegistry::Of(*c);
    if (!info || info->name != component) continue;
    void* reflected = Reflected(*info, *c);
    // Fields come before properties, so a field wins if both share a name.
    if (const FieldInfo* field = info->FindField(member)) return field->write(reflected);
    for (auto& p : info->properties)
      if (p.name == member) return p.get(reflected);
  }
  return std::nullopt;
}

}  // namespace platform
