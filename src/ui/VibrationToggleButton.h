#pragma once
#include "ui/ServiceToggleButton.h"

namespace fortfire {

class Vibration;

// The settings button that switches vibration on and off.
class VibrationToggleButton : public ServiceToggleButton {
 public:
  static void Describe(platform::Reflect<VibrationToggleButton>& r);

 protected:
  IToggle* TogglingService() const override;

 private:
  Vibration* _vibration = nullptr;
};

}  // namespace fortfire
