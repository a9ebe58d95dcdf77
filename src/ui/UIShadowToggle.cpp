#include "ui/UIShadowToggle.h"

namespace fortfire {

PLATFORM_COMPONENT(UIShadowToggle);

void UIShadowToggle::Describe(platform::Reflect<UIShadowToggle>& r) {
  r.Base<Toggle>();
  r.Field("_shadowImage", &UIShadowToggle::_shadowImage);
}

void UIShadowToggle::OnActive() {
  if (auto* shadow = _shadowImage.Get()) shadow->SetEnabled(false);
}

void UIShadowToggle::OnDisabled() {
  if (auto* shadow = _shadowImage.Get()) shadow->SetEnabled(true);
}

}  // namespace fortfire
