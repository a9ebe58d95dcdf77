/*
 * Keeps the look of a button in step with whether a rewarded ad is loaded. Start shows the loading
 * look, then a routine checks at a fixed interval and redraws on a change, with _hasAdState
 * holding the look last applied.
 */
#include "ui/RewardButton.h"

#include "platform/data/Reflect.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/Button.h"

namespace fortfire {

PLATFORM_COMPONENT(RewardButton);

void RewardButton::Describe(platform::Reflect<RewardButton>& r) {
  r.Field("_button", &RewardButton::_button);
  r.Field("_defaultContent", &RewardButton::_defaultContent);
  r.Field("_loading", &RewardButton::_loading);
  r.Field("_refreshRate", &RewardButton::_refreshRate);
  r.Property("HasAdState", &RewardButton::HasAdState);
  r.Property("Refresh", &RewardButton::Refresh);
}

void RewardButton::Start() {
  _hasAdState = true;  // so that the first look is applied
  ShowLook(false);
  StartRoutine(Poll());
}

platform::Routine RewardButton::Poll() {
  while (true) {
    // With refresh off the ad service is not asked at all. A call to SetRefresh takes effect at
    // the next check, up to about _refreshRate seconds later.
    const bool available = !_refresh || platform::Ads().HasLoadedAd(platform::AdKind::Rewarded);
    if (available != _hasAdState) ShowLook(available);
    co_await platform::WaitForSeconds(_refreshRate);
  }
}

void RewardButton::ShowLook(bool available) {
  if (auto* content = _defaultContent.Get()) content->SetActive(available);
  if (auto* loading = _loading.Get()) loading->SetActive(!available);
  if (auto* button = _button.Get()) button->SetInteractable(available);
  _hasAdState = available;
}

}  // namespace fortfire
