/*
 * Passes entry and exit to the boss, which does the work.
 */
#include "bosses/UnitBossStateAttack.h"

#include "bosses/UnitBoss.h"

namespace fortfire {

void UnitBossStateAttack::Enter() { _unitBoss.BeginAttack(); }

void UnitBossStateAttack::Exit() { _unitBoss.AimBack(); }

}  // namespace fortfire
