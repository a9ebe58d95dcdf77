/*
 * Supplies the injected vibration service through the hook that the base button declares.
 */
#include "ui/VibrationToggleButton.h"

#include "platform/data/Reflect.h"
#include "services/Vibration.h"

namespace fortfire {

PLATFORM_COMPONENT(VibrationToggleButton);

void VibrationToggleButton::Describe(platform::Reflect<VibrationToggleButton>& r) {
  r.Base<ServiceToggleButton>();
  r.Inject(&VibrationToggleButton::_vibration);
}

// Null until injection has filled the field.
IToggle* VibrationToggleButton::TogglingService() const { return _vibration; }

}  // namespace fortfire
