#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Layers.h"
#include "platform/core/Ref.h"

namespace platform { template <class T> class Reflect; }

namespace fortfire {

class DetachablePart;
class TechnicUnit;

// Beside a war machine that flies: its vanes come off when it dies, and the falling wreck
// explodes once on the first thing it hits on the detect layers, breaking scenery around it
// when the battle allows.
class HelicopterUnit : public platform::Behaviour {
 public:
  static void Describe(platform::Reflect<HelicopterUnit>& r);

  void Awake() override;
  void OnCollisionEnter(const platform::Collision& collision) override;

  bool GiveDamage = false;
  bool IsExploded() const { return _isExploded; }
  void SetDebug(bool value) { _debug = value; }

 private:
  void OnDead();
  void Explode();

  std::vector<platform::Ref<DetachablePart>> _vanes;
  float _explosionRadius = 5.0f;
  platform::LayerMask _detectLayers;
  platform::LayerMask _explosionLayers;
  bool _debug = false;
  platform::Ref<TechnicUnit> _unit;
  bool _isExploded = false;
};

}  // namespace fortfire
