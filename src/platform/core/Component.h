/*
 * Ties a component to the object that holds it and forwards component lookups to that object. The
 * lookup templates are defined in GameObject.h, so code that calls them must include it.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace platform {

class GameObject;
class Transform;
class Collision;

// Something attached to a scene object. Components other than behaviours have no hooks.
class Component : public Object {
 public:
  ~Component() override = default;

  GameObject& gameObject() const { return *_gameObject; }
  Transform& transform() const;
  const std::string& TypeName() const { return _typeName; }

  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

 private:
  friend class GameObject;
  // Set by GameObject after construction, so a component's constructor cannot use gameObject() or
  // transform().
  GameObject* _gameObject = nullptr;
  std::string _typeName;
};

}  // namespace platform
