#pragma once
#include "platform/core/Behaviour.h"

namespace fortfire {

// Marks the root of a level's lamps; night turns them on.
class NightLights : public platform::Behaviour {
 public:
  // Activates or deactivates this object and so every lamp below it.
  void SetIsActive(bool value);

};

}  // namespace fortfire
