/*
 * Drives the shadow image opposite to the toggle: enabled when off, disabled when on.
 */
#include "ui/UIShadowToggle.h"

#include "platform/data/Reflect.h"
#include "platform/ui/UiImage.h"

namespace fortfire {

PLATFORM_COMPONENT(UIShadowToggle);

// Stores the reference only; the image keeps its current state until the next SetActive.
void UIShadowToggle::Setup(platform::UiImage* shadow) { _shadowImage.Reset(shadow); }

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
