#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

class Engine;
class GameObject;

// What scripts see of the running scenes: objects by path and their reflected state.
class ObjectInspector {
 public:
  using Json = nlohmann::json;
  // Members of every object, read under this pseudo component name ("GameObject active").
  static constexpr const char* OBJECT_MEMBERS = "GameObject";

  explicit ObjectInspector(Engine& engine) : _engine(engine) {}

  // By path from the scene root ("Canvas/StartButton"): the active scene first, then the objects
  // kept across loads. Null when nothing is there.
  GameObject* Find(const std::string& path) const;
  // Find, or a ScriptError naming the path.
  GameObject& Require(const std::string& path) const;

  // The active flags, world position, children's names and every reflected field and property
  // of every component.
  static Json Dump(const GameObject& object);

  // Throws ScriptError unless `component` names a registered component type (or the object
  // members) and `member` is one of its fields or properties.
  static void CheckMember(const std::string& component, const std::string& member);
  // The member's current value, or std::nullopt when the object has no such component.
  static std::optional<Json> ReadMember(const GameObject& object, const std::string& component,
                                        const std::string& member);

 private:
  Engine& _engine;
};

}  // namespace platform
