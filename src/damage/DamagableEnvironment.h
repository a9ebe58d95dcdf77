#pragma once
#include <vector>

#include "damage/DestroyingType.h"
#include "damage/IDamagableEnvironment.h"
#include "contracts/IFortress.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform { template <class T> class Reflect; }

namespace fortfire {

class Fortress;
class Live;

// Scenery that breaks when its health runs out: a wall, a tower, a platform, a prop. By
// default the fall of one piece of a fortress brings the whole fortress down: all its
// destructible scenery breaks and all its units die with it.
class DamagableEnvironment : public platform::Behaviour, public IDamagableEnvironment, public IFortressable {
 public:
  static void Describe(platform::Reflect<DamagableEnvironment>& r);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  fortfire::DestroyingType DestroyingType() const { return _destroyingType; }
  fortfire::DestroyingType GetDestroyingType() const override { return _destroyingType; }
  fortfire::Live* Live() const { return _live.Get(); }
  fortfire::Live* GetLive() const override { return _live.Get(); }
  IFortress* Fortress() const override;
  bool Destroyed() const { return _destroyed; }
  bool CanDestroyOtherEnvironments() const { return _canDestroyOtherEnvironments; }

 protected:
  // Breaks the scenery once; later calls do nothing.
  virtual void Destroy() = 0;
  void SetDestroyed(bool value) { _destroyed = value; }

 private:
  void OnLiveDead();

  bool _canDestroyOtherEnvironments = true;
  fortfire::DestroyingType _destroyingType = fortfire::DestroyingType::Disabled;
  std::vector<platform::Ref<DamagableEnvironment>> _fortressEnvironments;
  platform::Ref<fortfire::Live> _live;
  platform::Ref<fortfire::Fortress> _fortress;
  bool _destroyed = false;
  bool _subscribed = false;
};

}  // namespace fortfire
