#include "platform/pool/ObjectPool.h"

#include <algorithm>

#include "platform/app/Engine.h"
#include "platform/data/Reflect.h"
#include "platform/log/Log.h"

namespace platform {

PLATFORM_COMPONENT(ObjectPool);

void PoolDefinition::Describe(Reflect<PoolDefinition>& r) {
  r.Field("name", &PoolDefinition::name);
  r.Field("template", &PoolDefinition::prefab);
  r.Field("preload", &PoolDefinition::preload);
}

void ObjectPool::Describe(Reflect<ObjectPool>& r) {
  r.Field("_pools", &ObjectPool::_pools);
  r.Inject(&ObjectPool::_container);
}

void ObjectPool::Awake() {
  _byName.clear();
  for (auto& def : _pools) {
    if (def.name.empty() || !def.prefab) {
      Log::Warning("[ObjectPool] a pool without a name or template on {0} is left out", gameObject().Path());
      continue;
    }
    Pool& pool = _byName[def.name];
    pool.definition = &def;
    for (int i = 0; i < def.preload; ++i) {
      GameObject* g = Make(pool);
      g->SetActive(false);
      pool.idle.emplace_back(g);
    }
  }
  _unloadToken = Engine::Get().OnSceneUnloadingEvent.Subscribe(*this, [this](Scene& s) { ReturnAll(s); });
}

void ObjectPool::OnDestroy() {
  if (auto* e = Engine::Current()) e->OnSceneUnloadingEvent.Unsubscribe(_unloadToken);
}

GameObject* ObjectPool::Make(Pool& pool) {
  Container& c = _container ? *_container : Engine::Get().ProjectContainer();
  return c.Instantiate(pool.definition->prefab, &transform());
}

GameObject* ObjectPool::Get(const std::string& poolName, const Vector3& position, const Quaternion& rotation) {
  auto it = _byName.find(poolName);
  if (it == _byName.end()) {
    Log::Warning("[ObjectPool] there is no pool \"{0}\"", poolName);
    return nullptr;
  }
  Pool& pool = it->second;
  std::erase_if(pool.idle, [](const Ref<GameObject>& r) { return !r; });
  GameObject* g = nullptr;
  if (!pool.idle.empty()) {
    g = pool.idle.back().Get();
    pool.idle.pop_back();
  } else {
    g = Make(pool);
  }
  g->transform().SetPosition(position);
  g->transform().SetRotation(rotation);
  pool.out.emplace_back(g);
  g->SetActive(true);
  return g;
}

ObjectPool::Pool* ObjectPool::PoolOf(const GameObject& instance, size_t* outIndex) {
  for (auto& [name, pool] : _byName)
    for (size_t i = 0; i < pool.out.size(); ++i)
      if (pool.out[i].Get() == &instance) {
        *outIndex = i;
        return &pool;
      }
  return nullptr;
}

void ObjectPool::Release(GameObject& instance) {
  size_t index = 0;
  Pool* pool = PoolOf(instance, &index);
  if (!pool) {
    bool alreadyIn = false;
    for (auto& [name, p] : _byName)
      for (auto& r : p.idle) alreadyIn |= r.Get() == &instance;
    if (!alreadyIn) Destroy(instance);
    return;
  }
  pool->out.erase(pool->out.begin() + static_cast<long>(index));
  instance.SetActive(false);
  instance.transform().SetParent(&transform(), false);
  pool->idle.emplace_back(&instance);
}

void ObjectPool::ReturnAll(Scene& scene) {
  if (gameObject().scene() == &scene) return;  // the pool itself goes with this scene
  for (auto& [name, pool] : _byName) {
    auto out = pool.out;
    for (auto& r : out)
      if (GameObject* g = r.Get()) Release(*g);
  }
}

int ObjectPool::CountOut(const std::string& poolName) const {
  auto it = _byName.find(poolName);
  if (it == _byName.end()) return 0;
  return static_cast<int>(std::count_if(it->second.out.begin(), it->second.out.end(),
                                        [](const Ref<GameObject>& r) { return static_cast<bool>(r); }));
}

int ObjectPool::CountIn(const std::string& poolName) const {
  auto it = _byName.find(poolName);
  if (it == _byName.end()) return 0;
  return static_cast<int>(std::count_if(it->second.idle.begin(), it->second.idle.end(),
                                        [](const Ref<GameObject>& r) { return static_cast<bool>(r); }));
}

}  // namespace platform
