#pragma once
#include "ui/UIPanel.h"

namespace fortfire {

class SettingsUI;

// The small button that opens the settings panel during play.
class SettingsButton : public UIPanel {
 public:
  static void Describe(platform::Reflect<SettingsButton>& r);
  void OnClick();

 private:
  platform::Ref<SettingsUI> _settingsUI;
};

}  // namespace fortfire
