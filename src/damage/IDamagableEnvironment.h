#pragma once
#include "damage/DestroyingType.h"

namespace fortfire {

class Live;

// What projectiles and crashing wrecks need to know of destructible scenery: how heavy it is
// and the health that breaks it. The scenery behaviour implements it.
class IDamagableEnvironment {
 public:
  virtual ~IDamagableEnvironment() = default;
  virtual DestroyingType GetDestroyingType() const = 0;
  virtual Live* GetLive() const = 0;
};

}  // namespace fortfire
