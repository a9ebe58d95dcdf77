#pragma once
#include "platform/core/Ref.h"
#include "ui/UIPanel.h"

namespace platform { class Button; }

namespace fortfire {

class IFortressProfile;
class LevelsManager;
class RewardButton;

// The menu button that adds the extra places to the base, once, for a rewarded ad (or free
// where the scene says so).
class ExpandBaseButton : public UIPanel {
 public:
  static void Describe(platform::Reflect<ExpandBaseButton>& r);

  static constexpr const char* ADS_PLACEMENT = "get_size_up";

  void Awake() override;
  void Start() override;
  // Refused once the base is expanded.
  bool TryShow(bool animation) override;

  void OnClick();
  void OnRewardedAdEnded(bool isComplete);
  void Refresh();

 private:
  platform::Ref<platform::Button> _button;
  platform::Ref<RewardButton> _rewardButton;
  bool _isFree = false;
  IFortressProfile* _user = nullptr;
  platform::Ref<LevelsManager> _levelsManager;
};

}  // namespace fortfire
