/*
 * Switches a whole object on or off through its own active flag.
 */
#include "effects/NightLights.h"

#include "platform/core/GameObject.h"
#include "platform/data/Reflect.h"

namespace fortfire {

PLATFORM_COMPONENT(NightLights);

void NightLights::SetIsActive(bool value) { gameObject().SetActive(value); }

}  // namespace fortfire
