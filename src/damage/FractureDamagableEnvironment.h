#pragma once
#include <vector>

#include "damage/DamagableEnvironment.h"

namespace platform { class ParticleSystem; }

namespace fortfire {

class IDemolishable;
class IFractureBomb;

// Scenery that breaks through fracture: every demolishable body below it is demolished and
// every fracture bomb below it goes off at once.
class FractureDamagableEnvironment : public DamagableEnvironment {
 public:
  static void Describe(platform::Reflect<FractureDamagableEnvironment>& r);
  void Awake() override;

  bool Initialized() const { return _initialized; }
  size_t DemolishablesCount() const { return _fractureRigids.size(); }
  size_t BombsCount() const { return _bombs.size(); }

 protected:
  void Destroy() override;

 private:
  void Initialize();

  bool _initializeOnStart = true;
  platform::Ref<platform::ParticleSystem> _destroyParticle;
  bool _debug = false;
  std::vector<platform::Ref<IFractureBomb>> _bombs;
  std::vector<platform::Ref<IDemolishable>> _fractureRigids;
  bool _initialized = false;
};

}  // namespace fortfire
