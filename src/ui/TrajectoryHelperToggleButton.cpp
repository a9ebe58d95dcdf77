/*
 * Supplies the injected helper through the hook that the base button declares.
 */
#include "ui/TrajectoryHelperToggleButton.h"

#include "battle/TrajectoryHelper.h"
#include "platform/data/Reflect.h"

namespace fortfire {

PLATFORM_COMPONENT(TrajectoryHelperToggleButton);

void TrajectoryHelperToggleButton::Describe(platform::Reflect<TrajectoryHelperToggleButton>& r) {
  r.Base<ServiceToggleButton>();
  r.Inject(&TrajectoryHelperToggleButton::_trajectoryHelper, "_trajectoryHelper");
}

// The conversion to IToggle needs the full class, so TrajectoryHelper.h must stay included here.
IToggle* TrajectoryHelperToggleButton::TogglingService() const { return _trajectoryHelper.Get(); }

}  // namespace fortfire
