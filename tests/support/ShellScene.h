#pragma once
#include <string>

#include "support/World.h"

namespace fortfire::testing {

// Writes a small main scene with the game shell (installers, game state, level manager, the
// menu panels) and `levels` ordinary plus `bonusLevels` bonus level templates into the world's
// own assets folder, and a start-up scene before it. Level n is named "Level<n>"; every
// `bossEvery`-th ordinary level is a boss fight; bonus level n is "Bonus<n>".
void WriteShellAssets(World& world, int levels, int bonusLevels, int bossEvery = 0);

}  // namespace fortfire::testing
