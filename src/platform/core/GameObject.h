#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace platform {

class Scene;

// The registered type name of a component, if its type is registered.
const std::string* ComponentRegistryName(const Component& component);

// A node of the scene: name, layer, active flag, a transform and components.
class GameObject final : public Object {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  const std::string& name() const { return _name; }
  void SetName(std::string n) { _name = std::move(n); }
  int layer() const { return _layer; }
  void SetLayer(int layer);

  bool activeSelf() const { return _activeSelf; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  Transform& transform() const { return *_transform; }
  Scene* scene() const { return _scene; }
  // The path of names from the root, "Canvas/StartButton".
  std::string Path() const;

  template <class T, class... A>
  T& AddComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *c;
    AddComponentInstance(std::move(c), "");
    return ref;
  }
  Component& AddComponentInstance(std::unique_ptr<Component> c, const std::string& typeName);

  const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

  template <class T> T* GetComponent() const {
    for (auto& c : _components)
      if (auto* p = dynamic_cast<T*>(c.get()); p && !c->IsDestroyRequested()) return p;
    return nullptr;
  }
  template <class T> std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : _components)
      if (auto* p = dynamic_cast<T*>(c.get()); p && !c->IsDestroyRequested()) out.push_back(p);
    return out;
  }
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* p = GetComponent<T>()) return p;
    for (auto* child : _transform->children())
      if (auto* p = child->gameObject().GetComponentInChildren<T>(includeInactive)) return p;
    return nullptr;
  }
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T> T* GetComponentInParent() const {
    for (const Transform* t = _transform; t; t = t->parent())
      if (auto* p = t->gameObject().GetComponent<T>()) return p;
    return nullptr;
  }


 private:
  template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : _components)
      if (auto* p = dynamic_cast<T*>(c.get()); p && !c->IsDestroyRequested()) out.push_back(p);
    for (auto* child : _transform->children())
      child->gameObject().CollectInChildren<T>(out, includeInactive);
  }

  friend class Behaviour;
  friend class Engine;
  friend class Scene;
  friend class Transform;
  friend class PhysicsWorld;
  friend class TemplateLibrary;
  // Told of every layer change (the physics world filters its pairs by layer).
  using LayerChangedHook = void (*)(GameObject&);
  static inline LayerChangedHook OnLayerChanged = nullptr;
  void PropagateActivation(bool nowActive);
  // Set once injection is done and the creation hooks may run.
  bool IsLive() const { return _live; }
  void SetLive(bool v) { _live = v; }
  void SetSceneInternal(Scene* s) { _scene = s; }

  std::string _name;
  int _layer = 0;
  bool _activeSelf = true;
  bool _live = false;
  Scene* _scene = nullptr;
  size_t _sceneSlot = 0;  // index in the scene's list of objects
  Transform* _transform = nullptr;
  std::vector<std::unique_ptr<Component>> _components;
  // The templates (and scene file) this object is the root of an instance of, innermost first:
  // a build under it may not make another instance of any of them.
  std::vector<std::string> _templatePaths;
};

template <class T> T* Component::GetComponent() const { return _gameObject->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
  return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const {
  return _gameObject->GetComponentInParent<T>();
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return _gameObject->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace platform
