/*
 * Flips a service supplied by the subclass and copies its state to a toggle on the same object,
 * both on a click and on enabling.
 */
#include "ui/ServiceToggleButton.h"

#include "platform/core/GameObject.h"
#include "platform/data/Reflect.h"

namespace fortfire {

void ServiceToggleButton::Describe(platform::Reflect<ServiceToggleButton>& r) {
  r.Handler("OnClick", &ServiceToggleButton::OnClick);
}

void ServiceToggleButton::Awake() {
  for (auto& c : gameObject().components()) {
    // Skips this button itself and keeps the first other component that is an IToggle.
    if (c.get() != this && dynamic_cast<IToggle*>(c.get())) {
      _uiToggle.Reset(c.get());
      break;
    }
  }
}

void ServiceToggleButton::OnEnable() { Refresh(); }

void ServiceToggleButton::OnClick() {
  if (IToggle* service = TogglingService()) service->SetActive(!service->Active());
  // The state is read back from the service, so the toggle shows what the service really holds.
  Refresh();
}

IToggle* ServiceToggleButton::UiToggle() const { return dynamic_cast<IToggle*>(_uiToggle.Get()); }

void ServiceToggleButton::Refresh() {
  IToggle* toggle = UiToggle();
  IToggle* service = TogglingService();
  if (toggle && service) toggle->SetActive(service->Active());
}

}  // namespace fortfire
