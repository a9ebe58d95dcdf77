#pragma once
#include "ui/UIPanel.h"

namespace fortfire {

class SettingsButton;

// The settings panel: sound, vibration and aiming-aid switches, restart and privacy. While it
// is up the settings button is hidden.
class SettingsUI : public UIPanel {
 public:
  static void Describe(platform::Reflect<SettingsUI>& r);

  platform::GameObject* RestartButton() const { return _restartButton.Get(); }

  void Show(bool animation) override;
  void Hide(bool animation) override;
  using UIPanel::Hide;
  using UIPanel::Show;

  void OnCloseButton();
  void OnPrivacyButton();

 private:
  platform::Ref<platform::GameObject> _restartButton;
  platform::Ref<platform::GameObject> _gdprUI;
  platform::Ref<SettingsButton> _settingsButton;
};

}  // namespace fortfire
