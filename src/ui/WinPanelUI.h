#pragma once
#include "ui/ResultPanelUI.h"

namespace platform { class UiImage; }

namespace fortfire {

class SkinsUnlocker;
class UIBar;

// The won panel, which also fills the bar toward the next skin won by wins.
class WinPanelUI : public ResultPanelUI {
 public:
  static void Describe(platform::Reflect<WinPanelUI>& r);

  bool TryShow(bool animation) override;

 private:
  platform::Routine UnlockRoutine();

  platform::Ref<UIBar> _unlockBar;
  platform::Ref<platform::UiImage> _unlockItemImage;
  platform::Ref<platform::UiImage> _unlockItemShadowImage;
  float _unlockItemDelay = 0.5f;
  platform::Ref<SkinsUnlocker> _skinsUnlocker;
};

}  // namespace fortfire
