/*
 * Paints a roulette section's colour and value onto an image and a label, with SetRewardSection
 * storing the section and handing both on to setters that skip a missing widget.
 */
#include "ui/RewardSectionUI.h"

#include "platform/core/GameObject.h"
#include "platform/data/Reflect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace fortfire {

PLATFORM_COMPONENT(RewardSectionUI);

void RewardSectionUI::Describe(platform::Reflect<RewardSectionUI>& r) {
  r.Field("_image", &RewardSectionUI::_image);
  r.Field("_rewardValueText", &RewardSectionUI::_rewardValueText);
  r.Field("_rewardValuePrefix", &RewardSectionUI::_rewardValuePrefix);
  r.Property("RewardValue", &RewardSectionUI::RewardValue);
}

void RewardSectionUI::SetRewardSection(const std::optional<fortfire::RewardSection>& section) {
  _rewardSection = section;
  // With no section the image and label keep their last look, while Color() already falls back to
  // white.
  if (!section) return;
  SetColor(section->Color());
  SetRewardValue(section->RewardValue());
}

platform::Color RewardSectionUI::Color() const {
  return _rewardSection ? _rewardSection->Color() : platform::Color(1, 1, 1, 1);
}

void RewardSectionUI::SetColor(const platform::Color& color) {
  if (auto* image = _image.Get()) image->SetColor(color);
}

void RewardSectionUI::SetRewardValue(int value) {
  // With the default prefix a value of 3 is written as "x3".
  if (auto* text = _rewardValueText.Get()) text->SetText(_rewardValuePrefix + std::to_string(value));
}

platform::RectTransform* RewardSectionUI::Rect() {
  // Looked up on the first call and kept; while nothing is found, each call searches again.
  if (!_rectTransform) _rectTransform = gameObject().GetComponent<platform::RectTransform>();
  return _rectTransform.Get();
}

}  // namespace fortfire
