#pragma once
#include "platform/core/Behaviour.h"

namespace fortfire {

// Marks the part of a unit that the skin system dresses.
class UnitCustomization : public platform::Behaviour {};

}  // namespace fortfire
