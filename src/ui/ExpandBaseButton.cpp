/*
 * Offers the base expansion and records it in the player's profile. A click either grants it
 * directly or asks for a rewarded ad, and both ways meet in OnRewardedAdEnded, which sets the
 * profile flag and then refreshes. That flag is the only record of the purchase: Start, TryShow,
 * OnClick and Refresh all read it.
 */
#include "ui/ExpandBaseButton.h"

#include "fortress/IFortressProfile.h"
#include "game/Level.h"
#include "game/LevelsManager.h"
#include "platform/data/Reflect.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/Button.h"
#include "ui/RewardButton.h"

namespace fortfire {

PLATFORM_COMPONENT(ExpandBaseButton);

void ExpandBaseButton::Describe(platform::Reflect<ExpandBaseButton>& r) {
  r.Base<UIPanel>();
  r.Field("_button", &ExpandBaseButton::_button);
  r.Field("_isFree", &ExpandBaseButton::_isFree);
  r.Field("_rewardButton", &ExpandBaseButton::_rewardButton);
  r.Inject(&ExpandBaseButton::_user, "_user");
  r.Inject(&ExpandBaseButton::_levelsManager, "_levelsManager");
  r.Handler("OnClick", &ExpandBaseButton::OnClick);
}

void ExpandBaseButton::Awake() {
  if (_button) _button->onClick.Subscribe(*this, [this] { OnClick(); });
}

void ExpandBaseButton::Start() {
  auto* level = _levelsManager ? _levelsManager->CurrentLevel() : nullptr;
  if (level && level->Type() == LevelType::BonusBossFight) {
    TryHide(true);
    return;
  }
  if (_user && _user->IsBaseExpanded()) TryHide(true);
  // A free button does not depend on an ad, so its reward button is told not to refresh.
  if (auto* reward = _rewardButton.Get()) reward->SetRefresh(!_isFree);
}

bool ExpandBaseButton::TryShow(bool animation) {
  if (_user && _user->IsBaseExpanded()) return false;
  return UIPanel::TryShow(animation);
}

void ExpandBaseButton::OnClick() {
  // Stops a click that arrives while the button is still hiding from asking for a second ad.
  if (!_user || _user->IsBaseExpanded()) return;
  if (_isFree) {
    OnRewardedAdEnded(true);
    return;
  }
  // The ad can outlast the button, for instance across a scene change, so the callback holds a Ref
  // and looks the button up again instead of using a bare this.
  platform::Ref<ExpandBaseButton> self(this);
  static_cast<void>(platform::Ads().ShowRewarded(
      this,
      [self](bool isComplete) {
        if (auto* button = self.Get()) button->OnRewardedAdEnded(isComplete);
      },
      ADS_PLACEMENT));
}

void ExpandBaseButton::OnRewardedAdEnded(bool isComplete) {
  if (!isComplete || !_user) return;
  // The flag must be set before Refresh, which reads it; the other way round the button would be
  // shown again.
  _user->SetIsBaseExpanded(true);
  Refresh();
}

void ExpandBaseButton::Refresh() {
  if (_user && _user->IsBaseExpanded())
    TryHide(true);
  else
    TryShow(true);
}

}  // namespace fortfire
