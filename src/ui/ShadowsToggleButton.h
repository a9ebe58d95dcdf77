#pragma once
#include "ui/ServiceToggleButton.h"

namespace fortfire {

class ShadowsSetting;

// The settings button that switches the sun's shadows on and off.
class ShadowsToggleButton : public ServiceToggleButton {
 public:
  static void Describe(platform::Reflect<ShadowsToggleButton>& r);

 protected:
  IToggle* TogglingService() const override;

 private:
  ShadowsSetting* _shadowsSetting = nullptr;
};

}  // namespace fortfire
