#pragma once
#include "ui/UIPanel.h"

namespace platform { class Text; }

namespace fortfire {

class BonusLevelSuggester;
class RewardController;

// The bonus-level offer: what the bonus level pays, and the free, ad and decline buttons.
class BonusLevelSuggestUI : public UIPanel {
 public:
  static void Describe(platform::Reflect<BonusLevelSuggestUI>& r);

  bool CanClose() const;
  void SetCanClose(bool value);
  void SetIsFree(bool value);

  void Show(bool animation) override;
  using UIPanel::Show;

  void OnGetButon();
  void OnCloseButton();

 private:
  platform::Ref<platform::Text> _winSoftText;
  platform::Ref<platform::Text> _winCoinsText;
  platform::Ref<platform::GameObject> _closeButton;
  platform::Ref<platform::GameObject> _freeButton;
  platform::Ref<platform::GameObject> _adButton;
  platform::Ref<BonusLevelSuggester> _suggester;
  platform::Ref<RewardController> _rewardController;
};

}  // namespace fortfire
