/*
 * Extends the result panel with an unlock bar that starts at the previous progress and, after a
 * delay, moves to the current one. The routine starts only when the base panel really was shown
 * and the unlocker has items in progress.
 */
#include "ui/WinPanelUI.h"

#include "economy/SkinData.h"
#include "economy/SkinsUnlocker.h"
#include "platform/data/Reflect.h"
#include "platform/ui/UiImage.h"
#include "ui/UIBar.h"

namespace fortfire {

PLATFORM_COMPONENT(WinPanelUI);

void WinPanelUI::Describe(platform::Reflect<WinPanelUI>& r) {
  r.Base<ResultPanelUI>();
  r.Field("_unlockBar", &WinPanelUI::_unlockBar);
  r.Field("_unlockItemImage", &WinPanelUI::_unlockItemImage);
  r.Field("_unlockItemShadowImage", &WinPanelUI::_unlockItemShadowImage);
  r.Field("_unlockItemDelay", &WinPanelUI::_unlockItemDelay);
  r.Inject(&WinPanelUI::_skinsUnlocker, "_skinsUnlocker");
}

bool WinPanelUI::TryShow(bool animation) {
  if (!ResultPanelUI::TryShow(animation)) return false;
  if (_skinsUnlocker && _skinsUnlocker->HasUnlockingItems()) StartRoutine(UnlockRoutine());
  return true;
}

platform::Routine WinPanelUI::UnlockRoutine() {
  UIBar* bar = _unlockBar.Get();
  if (!bar) co_return;
  bar->TryShow(true);
  if (SkinData* skin = _skinsUnlocker->UnlockingSkin()) {
    if (auto* image = _unlockItemImage.Get()) image->SetSprite(skin->Icon());
    if (auto* shadow = _unlockItemShadowImage.Get()) shadow->SetSprite(skin->Icon());
  }
  // Animations are off just for setting the starting value. With progress going from 0.25 to 0.5,
  // the bar is put at 0.25 first, and the later step to 0.5 may animate.
  bar->SetAnimations(false);
  bar->SetFillAmount(_skinsUnlocker->LastItemUnlockProgress());
  bar->SetAnimations(true);
  co_await platform::WaitForSeconds(_unlockItemDelay);
  // Looked up again because the bar may have gone during the wait.
  if (auto* b = _unlockBar.Get()) b->SetFillAmount(_skinsUnlocker->ItemUnlockProgress());
}

}  // namespace fortfire
