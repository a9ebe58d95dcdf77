#pragma once
#include "camera/Shaker.h"

namespace fortfire {

// The shaker of the battle camera rig: hits on units shake it lightly, a monster's steps
// medium, its blows and falls heavily.
class CameraShake : public Shaker {
 public:
  static void Describe(platform::Reflect<CameraShake>& r);
};

}  // namespace fortfire
