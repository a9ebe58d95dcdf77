#pragma once
#include "contracts/Range.h"
#include "platform/core/Behaviour.h"
#include "platform/data/Reflect.h"
#include "platform/math/Math.h"

namespace fortfire {

// Keeps its object's world x inside a range at every physics step; y and z are left alone.
class PositionLimiter : public platform::Behaviour {
 public:
  void FixedUpdate() override;

  static void Describe(platform::Reflect<PositionLimiter>& r) {
    r.Field("_xPostitionLimit", &PositionLimiter::_xPostitionLimit);
  }

 private:
  Range _xPostitionLimit;
  platform::Vector3 _position{0.0f};  // the last position written
};

}  // namespace fortfire
