/*
 * Registers the component and reflects it through Shaker, adding no fields.
 */
#include "camera/CameraShake.h"

#include "platform/data/Reflect.h"

namespace fortfire {

PLATFORM_COMPONENT(CameraShake);

void CameraShake::Describe(platform::Reflect<CameraShake>& r) { r.Base<Shaker>(); }

}  // namespace fortfire
