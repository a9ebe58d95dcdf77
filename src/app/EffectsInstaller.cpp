#include "app/EffectsInstaller.h"

#include "camera/CameraShake.h"
#include "effects/Sun.h"
#include "platform/data/Reflect.h"

namespace fortfire {

PLATFORM_COMPONENT(EffectsInstaller);

void EffectsInstaller::Describe(platform::Reflect<EffectsInstaller>& r) {
  r.BoundField("_sun", &EffectsInstaller::_sun);
  // Hits reach the rig's shaker through what it can do, not through what it is.
  r.BoundField<CameraShake, IShaker>("_cameraShake", &EffectsInstaller::_cameraShake);
}

}  // namespace fortfire
