#pragma once
#include <optional>

#include "contracts/IAimingAidSides.h"
#include "ballistics/Trajectory.h"

namespace fortfire {

class FortressesHolder;

// The aiming aid's view of the level's sides: the player's fortress and the enemy fortress as
// the holder knows them. Before a side is registered (or after it is gone) it answers as a
// battle with nobody in it: the player may not attack and there is nothing to aim at.
class AimingAidSides : public IAimingAidSides {
 public:
  explicit AimingAidSides(FortressesHolder& holder) : _holder(holder) {}

  platform::Event<>& PlayerCanAttackEvent() override;
  platform::Event<>& PlayerCantAttackEvent() override;
  bool IsPlayerCanAttack() const override;
  const std::optional<Trajectory>& PlayerAttackTrajectory() const override;
  platform::Vector3 PlayerPosition() const override;
  platform::Vector3 PlayerTrajectorySourcePoint() const override;
  platform::LayerMask PlayerHitLayers() const override;
  std::vector<Unit*> EnemyUnits() const override;

 private:
  FortressesHolder& _holder;
  // Answered while there is no player's fortress; never raised.
  platform::Event<> _noCanAttackEvent;
  platform::Event<> _noCantAttackEvent;
  std::optional<Trajectory> _noTrajectory;
};

}  // namespace fortfire
