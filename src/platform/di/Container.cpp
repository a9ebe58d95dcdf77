/*
 * Looks up bound services, fills the injected members of components and creates objects from
 * templates. A look-up climbs from a container to its parents, and InjectInto runs the setters
 * that a component's reflection lists, handing each the container to resolve from. Instantiate
 * joins these steps in a fixed order: build, inject, then activate. Failed bindings and look-ups
 * end in a CompositionError that names who asked or who bound.
 */
#include "platform/di/Container.h"

#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/data/Reflect.h"
#include "platform/data/TemplateLibrary.h"

namespace platform {

Container::~Container() = default;

void* Container::ResolveRaw(std::type_index type, const std::string& receiver) {
  // The nearest container wins, so a type bound in a child hides the parent's binding of it.
  for (Container* c = this; c; c = c->_parent) {
    auto it = c->_bindings.find(type);
    if (it == c->_bindings.end()) continue;
    Binding& b = it->second;
    if (b.instance) {
      // The hasLife test comes first because an empty weak_ptr also reports expired: without it,
      // an instance that has no owning Object would look destroyed.
      if (b.hasLife && b.life.expired()) ThrowDestroyed(b, receiver);
      return b.instance;
    }
    if (b.factory) {
      // Kept only once the factory returns, so a constructor that throws leaves the slot empty and
      // the next request tries again.
      if (!b.owned) b.owned = b.factory();
      return b.owned.get();
    }
  }
  return nullptr;
}

std::string Container::DisplayName(std::type_index type, const std::string& fallbackName) {
  const TypeInfo* info = ComponentRegistry::Find(type);
  return info ? info->name : fallbackName;
}

std::string Container::FieldOrigin(const Component& installer, const char* fieldName) {
  // The conditional makes a temporary string, which this const reference keeps alive until the
  // function ends.
  const std::string& type = installer.TypeName().empty() ? std::string("installer") : installer.TypeName();
  return type + " on \"" + installer.gameObject().Path() + "\" (field " + fieldName + ")";
}

void Container::ThrowEmptyField(const std::string& origin, const std::string& typeName) {
  throw CompositionError(origin + " is empty: it must name the " + typeName + " to bind");
}

void Container::ThrowMissing(const std::string& receiver, std::type_index type, const std::string& fallbackName) {
  throw CompositionError(receiver + " needs " + DisplayName(type, fallbackName) + ", which no installer bound");
}

void Container::ThrowNothingToBind(std::type_index type, const std::string& fallbackName,
                                   const std::string& origin) {
  throw CompositionError((origin.empty() ? std::string("an installer") : origin) + " binds no object as " +
                         DisplayName(type, fallbackName));
}

void Container::ThrowDestroyed(const Binding& binding, const std::string& receiver) {
  const std::string type = DisplayName(binding.type, binding.typeName);
  const std::string bound = "the " + type + " bound" + (binding.origin.empty() ? "" : " by " + binding.origin);
  throw CompositionError((receiver.empty() ? std::string("a look-up") : receiver) + " needs " + type + ", but " +
                         bound + " was destroyed");
}

void Container::InjectInto(Component& component) {
  const TypeInfo* info = ComponentRegistry::Of(component);
  // Leaves before the receiver text, with its object path, is put together for nothing.
  if (!info || info->injects.empty()) return;
  const std::string receiver = info->name + " on \"" + component.gameObject().Path() + "\"";
  void* object = info->fromComponent(&component);
  for (auto& inject : info->injects) inject.inject(object, *this, receiver);
}

void Container::InjectHierarchy(GameObject& root) {
  for (auto* c : root.GetComponentsInChildren<Component>(true)) InjectInto(*c);
}

GameObject* Container::Instantiate(const Prefab& prefab, Transform* parent) {
  Engine& engine = Engine::Get();
  // A parent that belongs to a scene decides the scene; otherwise the new tree goes to the active
  // one.
  Scene& scene = parent && parent->gameObject().scene() ? *parent->gameObject().scene() : engine.ActiveScene();
  GameObject* root = engine.Templates().Build(prefab, scene, parent);
  InjectHierarchy(*root);
  engine.Activate(*root);
  return root;
}

GameObject* Container::Instantiate(const Prefab& prefab, Transform* parent, const Vector3& position,
                                   const Quaternion& rotation) {
  Engine& engine = Engine::Get();
  Scene& scene = parent && parent->gameObject().scene() ? *parent->gameObject().scene() : engine.ActiveScene();
  GameObject* root = engine.Templates().Build(prefab, scene, parent);
  // Placed before injection and activation, so creation hooks already see the requested position
  // and rotation.
  root->transform().SetPosition(position);
  root->transform().SetRotation(rotation);
  InjectHierarchy(*root);
  engine.Activate(*root);
  return root;
}

}  // namespace platform
