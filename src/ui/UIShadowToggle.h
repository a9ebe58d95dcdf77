#pragma once
#include "ui/Toggle.h"

namespace platform { class UiImage; }

namespace fortfire {

// Greys a control out with a shadow image while it is off.
class UIShadowToggle : public Toggle {
 public:
  static void Describe(platform::Reflect<UIShadowToggle>& r);
  void Setup(platform::UiImage* shadow);

 protected:
  void OnActive() override;
  void OnDisabled() override;

 private:
  platform::Ref<platform::UiImage> _shadowImage;
};

}  // namespace fortfire
