/*
 * Opens the settings panel on a click, and does nothing if no panel is linked.
 */
#include "ui/SettingsButton.h"

#include "platform/data/Reflect.h"
#include "ui/SettingsUI.h"

namespace fortfire {

PLATFORM_COMPONENT(SettingsButton);

void SettingsButton::Describe(platform::Reflect<SettingsButton>& r) {
  r.Base<UIPanel>();
  r.Field("_settingsUI", &SettingsButton::_settingsUI);
  r.Handler("OnClick", &SettingsButton::OnClick);
}

void SettingsButton::OnClick() {
  // SettingsUI::Show hides this button in turn, and its Hide brings the button back.
  if (auto* settings = _settingsUI.Get()) settings->Show(true);
}

}  // namespace fortfire
