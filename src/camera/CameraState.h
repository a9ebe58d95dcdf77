#pragma once
#include "platform/data/EnumNames.h"

namespace fortfire {

// The phase of the battle the battle camera frames; each picks its own camera properties.
enum class CameraState {
  NearPlayerReady = 0,
  FarPlayerReady = 1,
  FarPlayerAttack = 2,
  NearPlayerAttack = 3,
  EnemyAttack = 4,
  PlayerProjectile = 5,
  EnemyProjectiles = 6,
  NearProjectile = 7,
  PlayerWin = 8,
  EnemyWin = 9,
  PlayerNukeAttack = 10,
};
PLATFORM_ENUM_NAMES(CameraState, "NearPlayerReady", "FarPlayerReady", "FarPlayerAttack", "NearPlayerAttack",
                    "EnemyAttack", "PlayerProjectile", "EnemyProjectiles", "NearProjectile", "PlayerWin",
                    "EnemyWin", "PlayerNukeAttack")

}  // namespace fortfire
