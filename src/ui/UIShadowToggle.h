#pragma once
#include "platform/ui/UiImage.h"
#include "ui/Toggle.h"

namespace fortfire {

// Greys a control out with a shadow image while it is off.
class UIShadowToggle : public Toggle {
 public:
  static void Describe(platform::Reflect<UIShadowToggle>& r);
  void Setup(platform::UiImage* shadow) { _shadowImage.Reset(shadow); }

 protected:
  void OnActive() override;
  void OnDisabled() override;

 private:
  platform::Ref<platform::UiImage> _shadowImage;
};

}  // namespace fortfire
