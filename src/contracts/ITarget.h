#pragma once
#include "platform/math/Math.h"

namespace fortfire {

// Something a side aims at: a fortress or a boss.
class ITarget {
 public:
  virtual ~ITarget() = default;
  virtual platform::Vector3 Position() const = 0;
};

}  // namespace fortfire
