#pragma once
#include <optional>
#include <string>
#include <vector>

#include "economy/RewardRoulette.h"
#include "effects/AnimationProperties.h"
#include "platform/data/Prefab.h"
#include "platform/events/Event.h"
#include "ui/RewardSliderType.h"
#include "ui/UIPanel.h"

namespace platform {
class Button;
class Container;
class RectTransform;
class Sequence;
class Text;
class Transform;
}  // namespace platform

namespace fortfire {

class RewardSectionUI;

// The reward roulette: coloured sections with multipliers, a slider sweeping over them, the
// multiplied reward, and the get-reward (ad) and continue buttons. What the buttons do is the
// reward controller's business; this screen only raises their events.
class RewardRouletteUI : public UIPanel {
 public:
  static void Describe(platform::Reflect<RewardRouletteUI>& r);

  platform::Event<> OnGetRewardButtonEvent;
  platform::Event<> OnContinueButtonEvent;

  void Awake() override;

  const RewardRoulette* Roulette() const { return _hasRoulette ? &_roulette : nullptr; }
  // Draws a roulette that differs from the one held; the same one again draws nothing.
  void SetRoulette(const RewardRoulette& roulette);
  // The first section whose range holds the slider (an earlier one wins on a shared edge).
  std::optional<fortfire::RewardSection> RewardSection() const;
  float RouletteWidth() const;
  float SliderPosition() const { return _sliderPosition; }
  void SetSliderPosition(float value);
  bool IsSliderMoving() const { return _isSliderMoving; }
  void SetIsSliderMoving(bool value);
  void SetRouletteCoinsReward(int value);
  const std::string& RouletteCoinsText() const { return _rouletteCoinsText; }
  // How many sections were drawn, for inspection.
  int DrawnSections() const { return static_cast<int>(_drawnSections.size()); }

  void OnGetRewardButton();
  void OnContinueButton();

  void Show(bool animation) override;
  using UIPanel::Show;
  bool TryHide(bool animation) override;

 private:
  void Render();
  void StartMoveSlider();
  void KillSequence();
  platform::Routine HideContinueFor(float seconds);
  static bool SameRoulette(const RewardRoulette& a, const RewardRoulette& b);

  platform::Prefab _rewardSectionTemplate;
  platform::Ref<platform::RectTransform> _rewardSectionsParent;
  platform::Ref<platform::Transform> _slider;
  RewardSliderType _sliderType = RewardSliderType::Moving;
  AnimationProperties _sliderAnimation;
  platform::Ref<platform::Button> _getRewardButton;
  platform::Ref<platform::Button> _continueButton;
  platform::Ref<platform::Text> _rouletteCoinsRewardText;
  std::string _rewardTextPrefix = "+";
  float _continueShowingDelay = 0;
  platform::Container* _container = nullptr;

  RewardRoulette _roulette;
  bool _hasRoulette = false;
  float _sliderPosition = 0;
  std::shared_ptr<platform::Sequence> _sequence;
  bool _isSliderMoving = false;
  std::string _rouletteCoinsText;
  std::vector<platform::Ref<platform::GameObject>> _drawnSections;
  platform::RoutineHandle _continueRoutine{};
};

}  // namespace fortfire
