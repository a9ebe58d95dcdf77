/*
 * Compares game time with a stored end, which StartCooldown resets to now plus _cooldown.
 */
#include "contracts/Cooldown.h"

#include "platform/routine/Time.h"

namespace fortfire {

bool Cooldown::IsCoolingDown() const { return platform::Time::time() < _cooledDownTime; }

void Cooldown::StartCooldown() { _cooledDownTime = platform::Time::time() + _cooldown; }

}  // namespace fortfire
