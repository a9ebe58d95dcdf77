#pragma once
#include "ui/UIPanel.h"

namespace platform { class Container; }

namespace fortfire {

class SettingsButton;

// The settings panel: sound, vibration and aiming-aid switches, restart and privacy. While it
// is up the settings button is hidden and the battle behind it stands still.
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
  // The scene's pause is found through it (screens built without one simply do not pause).
  platform::Container* _container = nullptr;
};

}  // namespace fortfire
