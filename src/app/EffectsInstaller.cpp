#include "app/EffectsInstaller.h"

#include "effects/Sun.h"
#include "platform/data/Reflect.h"

namespace fortfire {

PLATFORM_COMPONENT(EffectsInstaller);

void EffectsInstaller::Describe(platform::Reflect<EffectsInstaller>& r) {
  r.Field("_sun", &EffectsInstaller::_sun);
}

void EffectsInstaller::InstallBindings(platform::Container& container) {
  BindInstanceField(container, _sun, "_sun");
}

}  // namespace fortfire
