/*
 * Answers the aiming aid's questions about the player's and the enemy's fortress. Each call asks
 * the holder anew, so a changed fortress is seen by the next call, and a missing one gives a
 * neutral answer instead of a null.
 */
#include "battle/AimingAidSides.h"

#include "battle/FortressesHolder.h"
#include "fortress/Fortress.h"
#include "platform/core/Transform.h"

namespace fortfire {

// The reference belongs to the fortress held at the time of the call. A listener added to it does
// not move to a later fortress, nor from the fallback event to a real one.
platform::Event<>& AimingAidSides::PlayerCanAttackEvent() {
  auto* player = _holder.PlayerFortress();
  return player ? player->OnCanAttackEvent : _noCanAttackEvent;
}

platform::Event<>& AimingAidSides::PlayerCantAttackEvent() {
  auto* player = _holder.PlayerFortress();
  return player ? player->OnCantAttackEvent : _noCantAttackEvent;
}

bool AimingAidSides::IsPlayerCanAttack() const {
  auto* player = _holder.PlayerFortress();
  return player && player->IsCanAttack();
}

const std::optional<Trajectory>& AimingAidSides::PlayerAttackTrajectory() const {
  auto* player = _holder.PlayerFortress();
  return player ? player->CurrentAttackTrajectory() : _noTrajectory;
}

// The origin also stands for no player, so it cannot be told from a fortress that is really there.
platform::Vector3 AimingAidSides::PlayerPosition() const {
  auto* player = _holder.PlayerFortress();
  return player ? player->transform().position() : platform::Vector3(0.0f);
}

platform::Vector3 AimingAidSides::PlayerTrajectorySourcePoint() const {
  auto* player = _holder.PlayerFortress();
  return player ? player->TrajectorySourcePoint() : platform::Vector3(0.0f);
}

platform::LayerMask AimingAidSides::PlayerHitLayers() const {
  auto* player = _holder.PlayerFortress();
  return player ? player->HitLayers() : platform::LayerMask{};
}

std::vector<Unit*> AimingAidSides::EnemyUnits() const {
  auto* enemy = _holder.EnemyFortress();
  return enemy ? enemy->Units() : std::vector<Unit*>{};
}

}  // namespace fortfire
