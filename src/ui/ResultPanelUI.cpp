/*
 * Fills in the reward lines of a result panel and animates its title when the panel appears. The
 * amounts are plain text updates and can be set before or after TryShow.
 */
#include "ui/ResultPanelUI.h"

#include "platform/core/Transform.h"
#include "platform/data/Reflect.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Text.h"

namespace fortfire {

PLATFORM_COMPONENT(ResultPanelUI);

void ResultPanelUI::Describe(platform::Reflect<ResultPanelUI>& r) {
  r.Base<UIPanel>();
  r.Field("_titleTransform", &ResultPanelUI::_titleTransform);
  r.Field("_titleAnimation", &ResultPanelUI::_titleAnimation);
  r.Field("_coins", &ResultPanelUI::_coins);
  r.Field("_coinsText", &ResultPanelUI::_coinsText);
  r.Field("_soft", &ResultPanelUI::_soft);
  r.Field("_softText", &ResultPanelUI::_softText);
}

// A reward of 25 reads "+25"; the soft line uses the same prefix.
void ResultPanelUI::SetRewardCoins(int value) {
  if (auto* text = _coinsText.Get()) text->SetText(COINS_PREFIX + std::to_string(value));
}

void ResultPanelUI::SetRewardSoft(int value) {
  if (auto* text = _softText.Get()) text->SetText(COINS_PREFIX + std::to_string(value));
}

bool ResultPanelUI::TryShow(bool animation) {
  if (!UIPanel::TryShow(animation)) return false;
  if (auto* title = _titleTransform.Get()) {
    // The tween is given only its end scale of 1, so the small starting scale has to be set first;
    // otherwise a title already at full size would have nothing to grow from.
    title->SetLocalScale(platform::Vector3(0.1f));
    platform::DOScale(*title, 1.0f, _titleAnimation.Duration())
        ->SetEase(_titleAnimation.Ease(), _titleAnimation.EaseOvershoot());
  }
  return true;
}

}  // namespace fortfire
