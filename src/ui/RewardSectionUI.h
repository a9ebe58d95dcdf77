/*
 * Pairs an optional reward section with the widgets that show it: the getters answer from the
 * stored section, while the setters for colour and value write only to the widgets.
 */
#pragma once
#include <optional>
#include <string>

#include "economy/RewardSection.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform {
class RectTransform;
class Text;
class UiImage;
}  // namespace platform

namespace fortfire {

// One drawn section of the roulette: its colour and its "x3" label.
class RewardSectionUI : public platform::Behaviour {
 public:
  static void Describe(platform::Reflect<RewardSectionUI>& r);

  const std::optional<fortfire::RewardSection>& RewardSection() const { return _rewardSection; }
  void SetRewardSection(const std::optional<fortfire::RewardSection>& section);
  platform::Color Color() const;
  void SetColor(const platform::Color& color);
  // Gives 0 without a section, whatever number the label still shows.
  int RewardValue() const { return _rewardSection ? _rewardSection->RewardValue() : 0; }
  void SetRewardValue(int value);
  platform::RectTransform* Rect();

 private:
  platform::Ref<platform::UiImage> _image;
  platform::Ref<platform::Text> _rewardValueText;
  std::string _rewardValuePrefix = "x";
  // Empty until Rect() is first called.
  platform::Ref<platform::RectTransform> _rectTransform;
  // Set only by SetRewardSection; calling SetColor or SetRewardValue directly does not change it.
  std::optional<fortfire::RewardSection> _rewardSection;
};

}  // namespace fortfire
