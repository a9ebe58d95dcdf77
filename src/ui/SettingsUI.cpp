/*
 * Ties the settings panel to the game's pause and to the button that opens it: showing takes a
 * hold on the pause and hides the button, hiding undoes both.
 */
#include "ui/SettingsUI.h"

#include "game/GamePause.h"
#include "platform/data/Reflect.h"
#include "platform/di/Container.h"
#include "ui/SettingsButton.h"

namespace fortfire {

PLATFORM_COMPONENT(SettingsUI);

void SettingsUI::Describe(platform::Reflect<SettingsUI>& r) {
  r.Base<UIPanel>();
  r.Field("_restartButton", &SettingsUI::_restartButton);
  r.Field("_gdprUI", &SettingsUI::_gdprUI);
  r.Field("_settingsButton", &SettingsUI::_settingsButton);
  r.Inject(&SettingsUI::_container, "_container");
  r.Handler("OnCloseButton", &SettingsUI::OnCloseButton);
  r.Handler("OnPrivacyButton", &SettingsUI::OnPrivacyButton);
}

namespace {
// Null when there is no container or it has no GamePause, and callers then skip the pause.
GamePause* PauseOf(platform::Container* container) {
  return container ? container->TryResolve<GamePause>() : nullptr;
}
}  // namespace

void SettingsUI::Show(bool animation) {
  UIPanel::Show(animation);
  // The hold is taken in this panel's name, so Hide must release it with the same pointer.
  if (auto* pause = PauseOf(_container)) pause->Hold(this);
  if (auto* button = _settingsButton.Get()) button->Hide(true);
}

void SettingsUI::Hide(bool animation) {
  UIPanel::Hide(animation);
  if (auto* pause = PauseOf(_container)) pause->Release(this);
  if (auto* button = _settingsButton.Get()) button->Show(true);
}

void SettingsUI::OnCloseButton() { Hide(true); }

void SettingsUI::OnPrivacyButton() {
  // The settings panel is not hidden here, so its hold on the pause stays.
  if (auto* gdpr = _gdprUI.Get()) gdpr->SetActive(true);
}

}  // namespace fortfire
