#pragma once
#include <vector>

#include "damage/IFracturePiece.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace platform {
class Collider;
class Fracturable;
template <class T> class Reflect;
}  // namespace platform

namespace fortfire {

class Live;
class Projectile;

// A demolishable body that the engine cuts into pieces as it breaks: the pieces burst away from
// where the last blow struck it (from its base when nothing struck it, as when the fortress falls
// around it), the intact shape's colliders go with it, and after a while the pieces sink into
// the ground and are gone.
//
//   { "type": "FracturableDemolishable", "_force": 40, "_intactColliders": [{ "ref": "Wall" }] }
//
// The fracture is `_fracturable`, else the one on this object. The break waits for the end of
// the blow that killed the scenery, so that blow's point is the one used.
class FracturableDemolishable : public platform::Behaviour, public IDemolishable {
 public:
  static void Describe(platform::Reflect<FracturableDemolishable>& r);
  void Awake() override;
  void OnDestroy() override;
  void Demolish() override;

  bool IsDemolished() const { return _demolished; }
  platform::Fracturable* Fracturable() const { return _fracturable.Get(); }

 private:
  void Break();
  void OnDamageTaken(Projectile* projectile, int damage);
  platform::Vector3 BlowPoint() const;

  platform::Ref<platform::Fracturable> _fracturable;
  float _force = 30.0f;  // newton seconds at the blow point, fading with distance
  std::vector<platform::Ref<platform::Collider>> _intactColliders;
  float _cleanupDelay = 4.0f;
  float _sinkDuration = 1.5f;
  float _sinkDepth = 2.5f;

  platform::Ref<fortfire::Live> _live;
  bool _hasBlow = false;
  platform::Vector3 _lastBlow{0.0f};
  bool _demolished = false;
};

}  // namespace fortfire
