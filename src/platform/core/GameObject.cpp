/*
 * Keeps an object's components and turns changes of the active flag into hooks. An object counts
 * as active only if it and all its parents have the flag set; when that result changes on a live
 * object, PropagateActivation walks its behaviours first and then its children. Hooks may change
 * the hierarchy as they run, so state is checked again between calls.
 */
#include "platform/core/GameObject.h"

#include "platform/app/Engine.h"
#include "platform/core/Scene.h"

namespace platform {

GameObject::GameObject(std::string name) : _name(std::move(name)) {
  auto t = std::make_unique<Transform>();
  _transform = t.get();
  // Filled in by hand, as the transform does not go through AddComponentInstance.
  t->_gameObject = this;
  t->_typeName = "Transform";
  _components.push_back(std::move(t));
}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
  // Wraps into 0 to 31: layer 33 becomes 1.
  int l = layer & 31;
  if (l == _layer) return;
  _layer = l;
  if (OnLayerChanged) OnLayerChanged(*this);
}

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = _transform; t; t = t->parent())
    if (!t->gameObject()._activeSelf) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  const bool was = activeInHierarchy();
  _activeSelf = active;
  const bool now = activeInHierarchy();
  // Under an inactive parent the flag changes but the result does not, so no hook runs.
  if (was != now && _live) PropagateActivation(now);
}

void GameObject::PropagateActivation(bool nowActive) {
  if (!_live) return;
  // Components may be added or removed by the hooks themselves: walk a snapshot.
  std::vector<Behaviour*> behaviours;
  for (auto& c : _components)
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) behaviours.push_back(b);
  Ref<GameObject> self(this);
  for (auto* b : behaviours) {
    if (!self || b->_destroyed) continue;
    if (nowActive) {
      // An earlier hook may have deactivated the object again; the remaining behaviours must then
      // not be enabled.
      if (!activeInHierarchy()) break;
      if (!b->_awake) b->RunAwake();
      if (b->_enabled && !b->_enabledCalled && activeInHierarchy()) b->RunEnable();
    } else {
      // A disabled behaviour gets no OnDisable, but its routines stop all the same.
      if (b->_enabledCalled) b->RunDisable();
      b->StopAllRoutines();
    }
  }
  if (!self) return;
  auto children = _transform->children();
  for (auto* child : children) {
    GameObject& g = child->gameObject();
    // A child switched off by its own flag was inactive before and stays so, with everything below
    // it.
    if (g._activeSelf) g.PropagateActivation(nowActive);
  }
}

Component& GameObject::AddComponentInstance(std::unique_ptr<Component> c, const std::string& typeName) {
  Component& ref = *c;
  c->_gameObject = this;
  if (!typeName.empty()) {
    c->_typeName = typeName;
  } else if (auto* info = ComponentRegistryName(*c)) {
    c->_typeName = *info;
  }
  _components.push_back(std::move(c));
  if (_live && activeInHierarchy()) {
    if (auto* b = dynamic_cast<Behaviour*>(&ref)) {
      b->RunAwake();
      // Checked afresh because Awake may have disabled the behaviour, deactivated the object or
      // already caused OnEnable.
      if (b->_enabled && activeInHierarchy() && !b->_enabledCalled) b->RunEnable();
    }
  }
  return ref;
}

std::string GameObject::Path() const {
  std::string path = _name;
  for (const Transform* t = _transform->parent(); t; t = t->parent())
    path = t->gameObject().name() + "/" + path;
  return path;
}

}  // namespace platform
