/*
 * Supplies the injected shadows setting to the base class, which does the switching and showing.
 */
#include "ui/ShadowsToggleButton.h"

#include "platform/data/Reflect.h"
#include "services/ShadowsSetting.h"

namespace fortfire {

PLATFORM_COMPONENT(ShadowsToggleButton);

void ShadowsToggleButton::Describe(platform::Reflect<ShadowsToggleButton>& r) {
  r.Base<ServiceToggleButton>();
  r.Inject(&ShadowsToggleButton::_shadowsSetting);
}

// Null until injected, in which case the base leaves everything unchanged.
IToggle* ShadowsToggleButton::TogglingService() const { return _shadowsSetting; }

}  // namespace fortfire
