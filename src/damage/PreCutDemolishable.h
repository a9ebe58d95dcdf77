#pragma once
#include "damage/IFracturePiece.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform { template <class T> class Reflect; }

namespace fortfire {

class EnvironmentDestroyer;

// A demolishable body made of designer-cut pieces: demolishing it breaks the destroyer on its
// object (whole model out, pieces loose).
class PreCutDemolishable : public platform::Behaviour, public IDemolishable {
 public:
  static void Describe(platform::Reflect<PreCutDemolishable>& r);
  void Awake() override;
  void Demolish() override;

 private:
  platform::Ref<EnvironmentDestroyer> _destroyer;
};

}  // namespace fortfire
