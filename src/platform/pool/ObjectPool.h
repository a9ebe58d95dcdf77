#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/data/Prefab.h"
#include "platform/math/Math.h"

namespace platform {

class Container;
class Scene;
template <class T> class Reflect;

// One pool as the designers define it: a name, the template and how many to make up front.
struct PoolDefinition {
  std::string name;
  Prefab prefab;
  int preload = 0;
  static void Describe(Reflect<PoolDefinition>& r);
};

// Hands out pooled objects by pool name and takes them back. Lives for the whole run (bound in
// the project context); instances are made through the project container so they are injected.
// When a scene unloads, every instance that is out comes back, whatever its parent was.
class ObjectPool : public Behaviour {
 public:
  static void Describe(Reflect<ObjectPool>& r);

  void Awake() override;
  void OnDestroy() override;

  // An active instance of the pool at the position, or null (with a warning) for an unknown pool.
  GameObject* Get(const std::string& poolName, const Vector3& position,
                  const Quaternion& rotation = Quaternion(1, 0, 0, 0));
  // Deactivates the instance and keeps it for the next Get. Objects that are not from a pool are
  // destroyed instead.
  void Release(GameObject& instance);
  bool HasPool(const std::string& poolName) const { return _byName.count(poolName) != 0; }
  int CountOut(const std::string& poolName) const;
  int CountIn(const std::string& poolName) const;

 private:
  struct Pool {
    const PoolDefinition* definition = nullptr;
    std::vector<Ref<GameObject>> idle;
    std::vector<Ref<GameObject>> out;
  };
  GameObject* Make(Pool& pool);
  void ReturnAll(Scene& scene);
  Pool* PoolOf(const GameObject& instance, size_t* outIndex);

  std::vector<PoolDefinition> _pools;
  std::unordered_map<std::string, Pool> _byName;
  Container* _container = nullptr;
  long _unloadToken = 0;
};

}  // namespace platform
