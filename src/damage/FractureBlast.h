#pragma once
#include "damage/IFracturePiece.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Layers.h"

namespace platform { template <class T> class Reflect; }

namespace fortfire {

// A fracture bomb: when it goes off, the loose bodies within its radius are pushed away from
// it, fading to nothing at the radius.
class FractureBlast : public platform::Behaviour, public IFractureBomb {
 public:
  static void Describe(platform::Reflect<FractureBlast>& r);
  void Explode(float delay) override;
  bool Exploded() const { return _exploded; }

 private:
  void Blast();

  float _force = 200.0f;
  float _radius = 5.0f;
  float _upwardsModifier = 1.0f;
  platform::LayerMask _layers = platform::LayerMask::All();
  bool _exploded = false;
};

}  // namespace fortfire
