#pragma once
#include "effects/AnimationProperties.h"
#include "ui/UIPanel.h"

namespace platform {
class Text;
class Transform;
}  // namespace platform

namespace fortfire {

// A won or lost panel: a title that pops in and the coin and soft lines of the payment.
class ResultPanelUI : public UIPanel {
 public:
  static void Describe(platform::Reflect<ResultPanelUI>& r);
  static constexpr const char* COINS_PREFIX = "+";

  UIPanel* Coins() const { return _coins.Get(); }
  UIPanel* Soft() const { return _soft.Get(); }
  void SetRewardCoins(int value);
  void SetRewardSoft(int value);

  // Pops the title from a tenth of its size when the panel comes up.
  bool TryShow(bool animation) override;

 protected:
  platform::Ref<platform::Transform> _titleTransform;
  AnimationProperties _titleAnimation;
  platform::Ref<UIPanel> _coins;
  platform::Ref<platform::Text> _coinsText;
  platform::Ref<UIPanel> _soft;
  platform::Ref<platform::Text> _softText;
};

}  // namespace fortfire
