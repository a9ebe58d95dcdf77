#pragma once
#include "platform/core/Ref.h"
#include "ui/UIPanel.h"

namespace platform {
class Button;
class Text;
}  // namespace platform

namespace fortfire {

class IToggle;
class LevelsManager;
class RewardButton;
class UnitShop;

// The menu's buy button: the next unit's price while the coins suffice, the ad offer
// otherwise; its toggle shows whether a place is free.
class BuyUnitButton : public UIPanel {
 public:
  static void Describe(platform::Reflect<BuyUnitButton>& r);

  static constexpr const char* TEXT_PREFIX = "Buy ";

  void Awake() override;
  void Start() override;
  // A button shown again shows today's price, not the one it had when it was hidden.
  void Show(bool animation) override;
  using UIPanel::Show;

  void Refresh();
  void OnClick();
  bool IsAdLook() const;
  std::string Label() const;

 private:
  platform::Ref<platform::GameObject> _coinsBuymentContent;
  platform::Ref<platform::GameObject> _adBuymentContent;
  platform::Ref<platform::Text> _buttonText;
  platform::Ref<platform::Button> _button;
  // The ad look greys out while no ad is loaded; the coins look never does.
  platform::Ref<RewardButton> _rewardButton;
  platform::Ref<UnitShop> _unitShop;
  platform::Ref<LevelsManager> _levelsManager;
  IToggle* _toggle = nullptr;
  platform::Ref<platform::Component> _toggleOwner;
};

}  // namespace fortfire
