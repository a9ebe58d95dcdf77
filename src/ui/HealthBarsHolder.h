#pragma once
#include "platform/core/Behaviour.h"

namespace fortfire {

// Marks the interface branch under which every floating health bar is made.
class HealthBarsHolder : public platform::Behaviour {};

}  // namespace fortfire
