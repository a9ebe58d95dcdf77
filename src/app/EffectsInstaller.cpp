#include "app/EffectsInstaller.h"

#include "camera/CameraShake.h"
#include "effects/Sun.h"
#include "platform/data/Reflect.h"

namespace fortfire {

PLATFORM_COMPONENT(EffectsInstaller);

void EffectsInstaller::Describe(platform::Reflect<EffectsInstaller>& r) {
  r.Field("_sun", &EffectsInstaller::_sun);
  r.Field("_cameraShake", &EffectsInstaller::_cameraShake);
}

void EffectsInstaller::InstallBindings(platform::Container& container) {
  BindInstanceField(container, _sun, "_sun");
  BindInstanceField(container, _cameraShake, "_cameraShake");
  // Hits reach the rig's shaker through what it can do, not through what it is.
  container.BindInstance<IShaker>(static_cast<IShaker*>(_cameraShake.Get()), "EffectsInstaller (field _cameraShake)");
}

}  // namespace fortfire
