#pragma once
#include "ui/ServiceToggleButton.h"

namespace fortfire {

class TrajectoryHelper;

// The settings button that switches the aiming aid on and off.
class TrajectoryHelperToggleButton : public ServiceToggleButton {
 public:
  static void Describe(platform::Reflect<TrajectoryHelperToggleButton>& r);

 protected:
  IToggle* TogglingService() const override;

 private:
  platform::Ref<TrajectoryHelper> _trajectoryHelper;
};

}  // namespace fortfire
