#pragma once
#include <optional>
#include <vector>

#include "platform/core/Layers.h"
#include "platform/events/Event.h"
#include "platform/math/Math.h"

namespace fortfire {

class Trajectory;
class Unit;

// What the aiming aid reads of a battle: the player's fortress (whether it may attack, its aim,
// where it fires from) and the units of the side it fights. The battle's sides provide it.
class IAimingAidSides {
 public:
  virtual ~IAimingAidSides() = default;

  // Raised when the player's fortress may attack, and when it may no longer.
  virtual platform::Event<>& PlayerCanAttackEvent() = 0;
  virtual platform::Event<>& PlayerCantAttackEvent() = 0;
  virtual bool IsPlayerCanAttack() const = 0;
  // The aim being drawn this turn, if the player has aimed yet.
  virtual const std::optional<Trajectory>& PlayerAttackTrajectory() const = 0;
  virtual platform::Vector3 PlayerPosition() const = 0;
  virtual platform::Vector3 PlayerTrajectorySourcePoint() const = 0;
  virtual platform::LayerMask PlayerHitLayers() const = 0;
  virtual std::vector<Unit*> EnemyUnits() const = 0;
};

}  // namespace fortfire
