#pragma once
#include "platform/core/Ref.h"
#include "ui/UIPanel.h"

namespace fortfire {

class LevelsManager;

// Restarts the level during a battle (with the restart interstitial).
class RestartButton : public UIPanel {
 public:
  static void Describe(platform::Reflect<RestartButton>& r);
  // Bound to the on-screen button.
  void OnClick();

 private:
  platform::Ref<LevelsManager> _levelsManager;
};

}  // namespace fortfire
