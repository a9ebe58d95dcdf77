/*
 * Owns a scene's objects in creation order and finds them by path. Each object remembers its slot
 * in the list, so Release takes it out without a search and leaves a hole; holes at the end are
 * trimmed at once and the others wait for Compact. The last entry is therefore never a hole, which
 * LastObject relies on.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/app/Engine.h"
#include "platform/di/Container.h"

namespace platform {

Scene::~Scene() = default;

void Scene::SetContainer(std::unique_ptr<Container> c) { _container = std::move(c); }

std::vector<GameObject*> Scene::RootObjects() const {
  std::vector<GameObject*> roots;
  for (auto& o : _objects)
    if (o && !o->transform().parent() && !o->IsDestroyRequested()) roots.push_back(o.get());
  return roots;
}

GameObject* Scene::Find(const std::string& path) const {
  size_t slash = path.find('/');
  std::string head = path.substr(0, slash);
  for (auto* root : RootObjects()) {
    if (root->name() != head) continue;
    if (slash == std::string::npos) return root;
    // If the rest of the path is not found here, the search goes on to the next root of the same
    // name.
    if (Transform* t = root->transform().Find(path.substr(slash + 1))) return &t->gameObject();
  }
  return nullptr;
}

RoutineHandle Scene::StartAsync(Routine routine) {
  return Engine::Get().Routines().Start(std::move(routine), LifeToken(), this);
}

GameObject& Scene::Adopt(std::unique_ptr<GameObject> object) {
  object->SetSceneInternal(this);
  object->_sceneSlot = _objects.size();
  _objects.push_back(std::move(object));
  return *_objects.back();
}

std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
  const size_t slot = object._sceneSlot;
  // Null for an object that this scene does not hold; otherwise ownership passes to the caller.
  if (object.scene() != this || slot >= _objects.size() || _objects[slot].get() != &object) return nullptr;
  auto owned = std::move(_objects[slot]);
  owned->SetSceneInternal(nullptr);
  if (slot + 1 == _objects.size()) {
    _objects.pop_back();
    while (!_objects.empty() && !_objects.back()) {
      _objects.pop_back();
      --_holes;
    }
  } else {
    ++_holes;
    // With 200 entries, 100 holes are left alone and the 101st compacts.
    if (_holes > 64 && _holes * 2 > _objects.size()) Compact();
  }
  return owned;
}

GameObject* Scene::LastObject() const { return _objects.empty() ? nullptr : _objects.back().get(); }

void Scene::Compact() {
  size_t kept = 0;
  for (auto& o : _objects) {
    if (!o) continue;
    // Slots must follow the move, or Release would look in the wrong place.
    o->_sceneSlot = kept;
    _objects[kept++] = std::move(o);
  }
  _objects.resize(kept);
  _holes = 0;
}

}  // namespace platform
