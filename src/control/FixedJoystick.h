#pragma once
#include "platform/ui/Joystick.h"

namespace fortfire {

// The on-screen joystick as placed in the game's scenes; it adds nothing to the engine's.
class FixedJoystick : public platform::Joystick {
 public:
  static void Describe(platform::Reflect<FixedJoystick>& r) { r.Base<platform::Joystick>(); }
};

}  // namespace fortfire
