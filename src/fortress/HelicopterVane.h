#pragma once
#include "damage/DetachablePart.h"

namespace fortfire {

class Rotator;

// A rotor vane: it stops being driven when it flies off, but keeps spinning in the air.
class HelicopterVane : public DetachablePart {
 public:
  static void Describe(platform::Reflect<HelicopterVane>& r);
  void Awake() override;
  void TryDetach(platform::Vector3 direction, float force) override;

 private:
  platform::Ref<Rotator> _rotator;
};

}  // namespace fortfire
