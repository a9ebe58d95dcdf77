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
    if (!o->transform().parent() && !o->IsDestroyRequested()) roots.push_back(o.get());
  return roots;
}

GameObject* Scene::Find(const std::string& path) const {
  size_t slash = path.find('/');
  std::string head = path.substr(0, slash);
  for (auto* root : RootObjects()) {
    if (root->name() != head) continue;
    if (slash == std::string::npos) return root;
    if (Transform* t = root->transform().Find(path.substr(slash + 1))) return &t->gameObject();
  }
  return nullptr;
}

RoutineHandle Scene::StartAsync(Routine routine) {
  return Engine::Get().Routines().Start(std::move(routine), LifeToken(), this);
}

GameObject& Scene::Adopt(std::unique_ptr<GameObject> object) {
  object->SetSceneInternal(this);
  _objects.push_back(std::move(object));
  return *_objects.back();
}

std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
  auto it = std::find_if(_objects.begin(), _objects.end(),
                         [&](const std::unique_ptr<GameObject>& p) { return p.get() == &object; });
  if (it == _objects.end()) return nullptr;
  auto owned = std::move(*it);
  _objects.erase(it);
  owned->SetSceneInternal(nullptr);
  return owned;
}

}  // namespace platform
