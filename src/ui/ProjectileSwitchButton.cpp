/*
 * Shows the charge of the projectile switch and turns a click into a switch, at once when it is
 * free or after a rewarded ad when it is not. The charge and the state are pushed in from outside
 * through SetProgress and the three state setters, while the click and the ad badge ask the
 * ProjectilesSwitch directly. The colour of the bar does not decide whether a click counts;
 * IsAvailable does.
 */
#include "ui/ProjectileSwitchButton.h"

#include "battle/ProjectilesSwitch.h"
#include "effects/CustomAnimation.h"
#include "platform/data/Reflect.h"
#include "platform/log/Log.h"
#include "platform/services/AdService.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"
#include "ui/UIBar.h"

namespace fortfire {

PLATFORM_COMPONENT(ProjectileSwitchButton);

void ProjectileSwitchButton::Describe(platform::Reflect<ProjectileSwitchButton>& r) {
  r.Base<UIPanel>();
  r.Field("_bar", &ProjectileSwitchButton::_bar);
  r.Field("_fillImage", &ProjectileSwitchButton::_fillImage);
  r.Field("_adImage", &ProjectileSwitchButton::_adImage);
  r.Field("_button", &ProjectileSwitchButton::_button);
  r.Field("_defaultFillColor", &ProjectileSwitchButton::_defaultFillColor);
  r.Field("_availableFillColor", &ProjectileSwitchButton::_availableFillColor);
  r.Field("_selectedFillColor", &ProjectileSwitchButton::_selectedFillColor);
  r.Field("_helpAnimation", &ProjectileSwitchButton::_helpAnimation);
  r.Inject(&ProjectileSwitchButton::_projectilesSwitch, "_projectilesSwitch");
  r.Handler("OnClick", &ProjectileSwitchButton::OnClick);
}

void ProjectileSwitchButton::Awake() {
  if (_button) _button->onClick.Subscribe(*this, [this] { OnClick(); });
  SetFillColor(_defaultFillColor);
}

bool ProjectileSwitchButton::TryShow(bool animation) {
  if (!UIPanel::TryShow(animation)) return false;
  // With no switch injected the action counts as not free, so the badge shows. It is settled here
  // and stays as it is until the next successful show.
  if (auto* badge = _adImage.Get()) badge->SetActive(!(_projectilesSwitch && _projectilesSwitch->IsFree()));
  return true;
}

bool ProjectileSwitchButton::TryHide(bool animation) {
  if (!UIPanel::TryHide(animation)) return false;
  if (auto* help = _helpAnimation.Get()) help->Stop();
  return true;
}

void ProjectileSwitchButton::SetProgress(float value) {
  // Repeating the current fill writes nothing, so this can be called with the same value over and
  // over.
  if (auto* bar = _bar.Get(); bar && bar->FillAmount() != value) bar->SetFillAmount(value);
}

void ProjectileSwitchButton::SetFillColor(const platform::Color& color) {
  if (auto* image = _fillImage.Get(); image && image->color() != color) image->SetColor(color);
}

void ProjectileSwitchButton::SetChargingState() {
  SetFillColor(_defaultFillColor);
  if (auto* help = _helpAnimation.Get()) help->Stop();
}

void ProjectileSwitchButton::SetAvailableState() {
  SetFillColor(_availableFillColor);
  if (auto* help = _helpAnimation.Get()) help->Play();
}

void ProjectileSwitchButton::SetSelectedState() { SetFillColor(_selectedFillColor); }

void ProjectileSwitchButton::OnClick() {
  auto* projectilesSwitch = _projectilesSwitch.Get();
  if (!projectilesSwitch || !projectilesSwitch->IsAvailable()) return;
  platform::Log::Debug("ProjectileSwitchButton.IsFree: {0}", projectilesSwitch->IsFree());
  if (projectilesSwitch->IsFree()) {
    projectilesSwitch->TrySwitchProjectile();
    return;
  }
  // The ad ends after this method has returned, so the callback keeps a Ref and looks the switch
  // up again then; a null result ends it without a switch.
  platform::Ref<ProjectilesSwitch> target(projectilesSwitch);
  static_cast<void>(platform::Ads().ShowRewarded(
      this,
      [target](bool isComplete) {
        // The switch checks again that the nuke is still available when the ad ends.
        if (isComplete)
          if (auto* s = target.Get()) s->TrySwitchProjectile();
      },
      ADS_PLACEMENT));
}

}  // namespace fortfire
