#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/math/Math.h"
#include "platform/pool/PoolDefinition.h"

namespace platform {

class Container;
class Scene;
template <class T> class Reflect;

// Hands out pooled objects by pool name and takes them back. A pool object may sit in the
// project context or in any scene; its pools come from its `_pools` data or are added while the
// game runs (TryAddPool).
//
// An instance is built through the container of the scene that takes it, so it is injected with
// that scene's services, and it belongs to that scene: when the scene unloads it goes with it.
// Instances built through the pool's own container (its preload, or takers without a container)
// are shared by every scene below it. Whatever is out when a scene unloads comes back to the
// pool, wherever it was parented. Components implementing IPoolable hear of every take and
// return.
class ObjectPool : public Behaviour {
 public:
  static void Describe(Reflect<ObjectPool>& r);

  // An active instance at the position, taken for the active scene; null (with a warning) for an
  // unknown pool.
  GameObject* Get(const std::string& poolName, const Vector3& position,
                  const Quaternion& rotation = Quaternion(1, 0, 0, 0));
  // The same, taken for `taker`: built through its container when a new one is needed.
  GameObject* GetFor(Scene& taker, const std::string& poolName, const Vector3& position,
                     const Quaternion& rotation = Quaternion(1, 0, 0, 0));
  // Deactivates the instance and keeps it, where it is in the world, under the pool for the
  // next Get. Objects that are not from this pool are destroyed instead; an instance already
  // back is left alone.
  void Release(GameObject& instance);

  // Adds a pool while the game runs and makes its preload at once. Adding a pool again with the
  // same template changes nothing and succeeds; a name taken by another template, an empty name,
  // a missing template or a negative preload is refused with a warning.
  [[nodiscard]] bool TryAddPool(const PoolDefinition& definition);
  bool HasPool(const std::string& poolName) const { return _byName.count(poolName) != 0; }
  // The pools its data defines (before Awake makes them, too).
  const std::vector<PoolDefinition>& Definitions() const { return _pools; }
  int CountOut(const std::string& poolName) const;
  int CountIn(const std::string& poolName) const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // One made instance and the container that injected it.
  struct Instance {
    Ref<GameObject> object;
    Container* container = nullptr;
  };
  struct Pool {
    PoolDefinition definition;
    std::vector<Instance> idle;
    std::vector<Instance> out;
  };
  struct Builder {
    Scene* scene = nullptr;
    Container* container = nullptr;
  };

  void AddPool(const PoolDefinition& definition);
  Builder BuilderFor(Scene* taker);
  Instance Make(Pool& pool, const Builder& builder);
  GameObject* Take(Pool& pool, const Builder& builder, const Vector3& position, const Quaternion& rotation);
  void PutBack(Pool& pool, size_t outIndex);
  void OnSceneUnloading(Scene& scene);
  std::string CheckDefinition(const PoolDefinition& definition) const;

  std::vector<PoolDefinition> _pools;
  std::unordered_map<std::string, Pool> _byName;
  Container* _container = nullptr;
  long _unloadToken = 0;
};

}  // namespace platform
