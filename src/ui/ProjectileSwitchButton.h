#pragma once
#include "platform/core/Ref.h"
#include "platform/math/Math.h"
#include "ui/UIPanel.h"

namespace platform {
class Button;
class UiImage;
}  // namespace platform

namespace fortfire {

class CustomAnimation;
class ProjectilesSwitch;
class UIBar;

// The nuke button: a bar showing the charge, recoloured by the switch's state, with an ad badge
// on levels where the nuke costs an ad, and an attention animation while it is ready.
class ProjectileSwitchButton : public UIPanel {
 public:
  static void Describe(platform::Reflect<ProjectileSwitchButton>& r);

  static constexpr const char* ADS_PLACEMENT = "get_bomb";

  void Awake() override;
  bool TryShow(bool animation) override;
  bool TryHide(bool animation) override;

  void SetProgress(float value);
  void SetChargingState();
  void SetAvailableState();
  void SetSelectedState();
  void OnClick();

 private:
  void SetFillColor(const platform::Color& color);

  platform::Ref<UIBar> _bar;
  platform::Ref<platform::UiImage> _fillImage;
  platform::Ref<platform::GameObject> _adImage;
  platform::Ref<platform::Button> _button;
  platform::Color _defaultFillColor{0.55f, 0.6f, 0.7f, 1.0f};
  platform::Color _availableFillColor{1.0f, 0.75f, 0.15f, 1.0f};
  platform::Color _selectedFillColor{1.0f, 0.3f, 0.2f, 1.0f};
  platform::Ref<CustomAnimation> _helpAnimation;
  platform::Ref<ProjectilesSwitch> _projectilesSwitch;
};

}  // namespace fortfire
