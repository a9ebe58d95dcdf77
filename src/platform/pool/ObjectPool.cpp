/*
 * Keeps prefab instances for reuse under pool names, each with the container that injected it.
 * Awake checks the loaded definitions and AddPool fills the idle lists. Get and GetFor choose a
 * scene and container through BuilderFor, then Take moves an instance from idle to out or has Make
 * build one; Release and PutBack lead it back. An instance is handed just to takers whose
 * container is the instance's own or descends from it. When another scene unloads, its instances
 * are forgotten and the others still out are called in.
 */
#include "platform/pool/ObjectPool.h"

#include <algorithm>

#include "platform/app/Engine.h"
#include "platform/data/DataError.h"
#include "platform/data/Reflect.h"
#include "platform/data/TemplateLibrary.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/pool/IPoolable.h"

namespace platform {

PLATFORM_COMPONENT(ObjectPool);

namespace {
// Walks up from `of`, which counts as its own ancestor. A null on either side gives false.
bool IsSelfOrAncestor(const Container* candidate, const Container* of) {
  for (const Container* c = of; c; c = c->parent())
    if (c == candidate) return true;
  return false;
}
}  // namespace

void ObjectPool::Describe(Reflect<ObjectPool>& r) {
  r.Field("_pools", &ObjectPool::_pools);
  r.Inject(&ObjectPool::_container);
}

// Returns an empty string for a good definition. Awake works out the faulty field by testing in
// this same order, so change both together.
std::string ObjectPool::CheckDefinition(const PoolDefinition& def) const {
  if (def.name.empty()) return "a pool needs a name";
  if (!def.prefab) return "pool \"" + def.name + "\" needs a template";
  if (def.preload < 0) return "pool \"" + def.name + "\" cannot preload a negative number of objects";
  return "";
}

void ObjectPool::Awake() {
  _byName.clear();
  // Bad pool data is a load error naming the object and the entry.
  for (size_t i = 0; i < _pools.size(); ++i) {
    std::string problem = CheckDefinition(_pools[i]);
    std::string field = problem.empty()          ? ""
                        : _pools[i].name.empty() ? "name"
                        : _pools[i].prefab       ? "preload"
                                                 : "template";
    // Pools are added as the loop goes, so the second of two equal names is the one reported.
    if (problem.empty() && _byName.count(_pools[i].name)) {
      problem = "there are two pools named \"" + _pools[i].name + "\"";
      field = "name";
    }
    if (!problem.empty()) {
      // The position in the error path leaves out the transform: with a transform, one other
      // component and then this pool, the index is 1.
      int index = 0;
      for (auto& c : gameObject().components()) {
        if (c.get() == this) break;
        if (c.get() != &gameObject().transform()) ++index;
      }
      const std::string message = "ObjectPool of \"" + gameObject().Path() + "\": " + problem;
      Log::Error("{0}", message);
      throw DataError(gameObject().Path(),
                      "/components/" + std::to_string(index) + "/_pools/" + std::to_string(i) + "/" + field, message);
    }
    AddPool(_pools[i]);
  }
  _unloadToken = Engine::Get().OnSceneUnloadingEvent.Subscribe(*this, [this](Scene& s) { OnSceneUnloading(s); });
}

void ObjectPool::OnDestroy() {
  // The engine may already be gone when the pool is destroyed.
  if (auto* e = Engine::Current()) e->OnSceneUnloadingEvent.Unsubscribe(_unloadToken);
}

bool ObjectPool::TryAddPool(const PoolDefinition& definition) {
  if (auto problem = CheckDefinition(definition); !problem.empty()) {
    Log::Warning("[ObjectPool] {0} on {1}: not added", problem, gameObject().Path());
    return false;
  }
  if (auto it = _byName.find(definition.name); it != _byName.end()) {
    // Asking again for the same prefab succeeds and changes nothing: a larger preload builds no
    // further instances.
    if (it->second.definition.prefab == definition.prefab) return true;
    Log::Warning("[ObjectPool] pool \"{0}\" on {1} already holds \"{2}\": \"{3}\" not added", definition.name,
                 gameObject().Path(), it->second.definition.prefab.path(), definition.prefab.path());
    return false;
  }
  AddPool(definition);
  return true;
}

// The name must be new, as an existing pool's definition would be overwritten. Preloaded instances
// are built for the pool's own scene and container, so they outlast the scenes that borrow them.
void ObjectPool::AddPool(const PoolDefinition& definition) {
  Pool& pool = _byName[definition.name];
  pool.definition = definition;
  const Builder own = BuilderFor(nullptr);
  for (int i = 0; i < definition.preload; ++i) {
    Instance made = Make(pool, own);
    // Make returns an activated object, but idle ones must be inactive. Preloading does not call
    // OnReturnedToPool.
    made.object->SetActive(false);
    pool.idle.push_back(std::move(made));
  }
}

// A taker that has a container gets instances built for itself. Otherwise the pool's own scene and
// container are used, with the persistent scene and the project container each filling in where
// one is missing.
ObjectPool::Builder ObjectPool::BuilderFor(Scene* taker) {
  if (taker && taker->container()) return {taker, taker->container()};
  Scene* own = gameObject().scene();
  return {own ? own : &Engine::Get().PersistentScene(), _container ? _container : &Engine::Get().ProjectContainer()};
}

ObjectPool::Instance ObjectPool::Make(Pool& pool, const Builder& builder) {
  // Built straight into the scene it belongs to, under the pool: it goes with that scene.
  Engine& engine = Engine::Get();
  GameObject* g = engine.Templates().Build(pool.definition.prefab, *builder.scene, &transform());
  // Injection comes before activation so that components have their services when they start.
  builder.container->InjectHierarchy(*g);
  engine.Activate(*g);
  return Instance{Ref<GameObject>(g), builder.container};
}

GameObject* ObjectPool::Get(const std::string& poolName, const Vector3& position, const Quaternion& rotation) {
  Engine& engine = Engine::Get();
  auto it = _byName.find(poolName);
  if (it == _byName.end()) {
    Log::Warning("[ObjectPool] there is no pool \"{0}\"", poolName);
    return nullptr;
  }
  // The active scene counts as the taker; use GetFor when the object is meant for another scene.
  return Take(it->second, BuilderFor(engine.HasActiveScene() ? &engine.ActiveScene() : nullptr), position, rotation);
}

GameObject* ObjectPool::GetFor(Scene& taker, const std::string& poolName, const Vector3& position,
                               const Quaternion& rotation) {
  auto it = _byName.find(poolName);
  if (it == _byName.end()) {
    Log::Warning("[ObjectPool] there is no pool \"{0}\"", poolName);
    return nullptr;
  }
  return Take(it->second, BuilderFor(&taker), position, rotation);
}

GameObject* ObjectPool::Take(Pool& pool, const Builder& builder, const Vector3& position, const Quaternion& rotation) {
  // Objects destroyed while idle leave empty handles behind; these go first so that the search
  // cannot pick one.
  std::erase_if(pool.idle, [](const Instance& i) { return !i.object; });
  // The newest idle instance whose services the taker can use.
  auto found = std::find_if(pool.idle.rbegin(), pool.idle.rend(), [&](const Instance& i) {
    // An instance injected by a parent container suits a taker in a child scene, but not the
    // reverse: its services could vanish before the taker does.
    return IsSelfOrAncestor(i.container, builder.container);
  });
  Instance taken;
  if (found != pool.idle.rend()) {
    taken = std::move(*found);
    // A reverse iterator's base lies one element further on, so stepping once before taking the
    // base points at the found element itself.
    pool.idle.erase(std::next(found).base());
  } else {
    taken = Make(pool, builder);
  }
  GameObject* g = taken.object.Get();
  // Placed before SetActive so that a reused instance wakes up in its new position.
  g->transform().SetPosition(position);
  g->transform().SetRotation(rotation);
  // Listed as out before any handler runs, so a handler that releases the instance at once finds
  // it there.
  pool.out.push_back(std::move(taken));
  g->SetActive(true);
  // A handler may destroy the instance; the handle then turns empty and the caller gets null, just
  // as for an unknown pool.
  Ref<GameObject> alive(g);
  for (auto* p : g->GetComponentsInChildren<IPoolable>(true)) p->OnTakenFromPool();
  return alive.Get();
}

void ObjectPool::Release(GameObject& instance) {
  for (auto& [name, pool] : _byName) {
    for (size_t i = 0; i < pool.out.size(); ++i)
      if (pool.out[i].object.Get() == &instance) {
        PutBack(pool, i);
        return;
      }
  }
  // Releasing an idle instance a second time does nothing. An object that no pool knows is
  // destroyed.
  for (auto& [name, pool] : _byName)
    for (auto& i : pool.idle)
      if (i.object.Get() == &instance) return;
  Destroy(instance);
}

void ObjectPool::PutBack(Pool& pool, size_t outIndex) {
  // Taken off the list before the handlers run, since they may take or release other instances and
  // shift the indices.
  Instance back = std::move(pool.out[outIndex]);
  pool.out.erase(pool.out.begin() + static_cast<long>(outIndex));
  GameObject* g = back.object.Get();
  if (!g) return;
  for (auto* p : g->GetComponentsInChildren<IPoolable>(true)) p->OnReturnedToPool();
  if (!back.object) return;  // a handler destroyed it outright
  g->SetActive(false);
  // The taker may have hung it under another parent, so it is brought back under the pool.
  g->transform().SetParent(&transform(), true);
  pool.idle.push_back(std::move(back));
}

void ObjectPool::OnSceneUnloading(Scene& scene) {
  if (gameObject().scene() == &scene) return;  // the pool and all it made go with this scene
  for (auto& [name, pool] : _byName) {
    // Instances that belong to that scene go with it, and with the services they were given.
    auto builtThere = [&scene](const Instance& i) { return !i.object || i.object->scene() == &scene; };
    // Both lists are cleared of the unloading scene's instances before the rest is put back, so
    // none of those can return to idle. The loop then works from the end, where removing an entry
    // moves no others.
    std::erase_if(pool.idle, builtThere);
    std::erase_if(pool.out, builtThere);
    while (!pool.out.empty()) PutBack(pool, pool.out.size() - 1);
  }
}

int ObjectPool::CountOut(const std::string& poolName) const {
  auto it = _byName.find(poolName);
  if (it == _byName.end()) return 0;
  // Entries of destroyed objects can linger in the list, so live handles are counted instead of
  // taking its size: 5 entries with 2 destroyed give 3.
  return static_cast<int>(std::count_if(it->second.out.begin(), it->second.out.end(),
                                        [](const Instance& i) { return static_cast<bool>(i.object); }));
}

int ObjectPool::CountIn(const std::string& poolName) const {
  auto it = _byName.find(poolName);
  if (it == _byName.end()) return 0;
  return static_cast<int>(std::count_if(it->second.idle.begin(), it->second.idle.end(),
                                        [](const Instance& i) { return static_cast<bool>(i.object); }));
}

}  // namespace platform
