/*
 * Draws a reward roulette, sweeps a slider across it and reports which section the slider is on.
 * The slider position is a fraction from 0 to 1 that ties these together: the tween changes it,
 * SetSliderPosition turns it into an offset or an angle, and RewardSection looks it up in the
 * section ranges. SetRoulette has to come before RewardSection can return anything. Stopping the
 * slider keeps its position, so the section can be read afterwards.
 */
#include "ui/RewardRouletteUI.h"

#include <algorithm>
#include <climits>

#include "platform/app/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/data/Reflect.h"
#include "platform/math/MathUtils.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/RewardSectionUI.h"

namespace fortfire {

PLATFORM_COMPONENT(RewardRouletteUI);

void RewardRouletteUI::Describe(platform::Reflect<RewardRouletteUI>& r) {
  r.Base<UIPanel>();
  r.Field("_rewardSectionTemplate", &RewardRouletteUI::_rewardSectionTemplate);
  r.Field("_rewardSectionsParent", &RewardRouletteUI::_rewardSectionsParent);
  r.Field("_slider", &RewardRouletteUI::_slider);
  r.Field("_sliderType", &RewardRouletteUI::_sliderType);
  r.Field("_sliderAnimation", &RewardRouletteUI::_sliderAnimation);
  r.Field("_getRewardButton", &RewardRouletteUI::_getRewardButton);
  r.Field("_continueButton", &RewardRouletteUI::_continueButton);
  r.Field("_rouletteCoinsRewardText", &RewardRouletteUI::_rouletteCoinsRewardText);
  r.Field("_rewardTextPrefix", &RewardRouletteUI::_rewardTextPrefix);
  r.Field("_continueShowingDelay", &RewardRouletteUI::_continueShowingDelay);
  r.Inject(&RewardRouletteUI::_container, "_container");
  r.Property("SliderPosition", &RewardRouletteUI::SliderPosition);
  r.Property("IsSliderMoving", &RewardRouletteUI::IsSliderMoving);
  r.Property("RouletteCoinsText", &RewardRouletteUI::RouletteCoinsText);
  r.Property("DrawnSections", &RewardRouletteUI::DrawnSections);
}

void RewardRouletteUI::Awake() {
  if (auto* b = _getRewardButton.Get()) b->onClick.Subscribe(this, &RewardRouletteUI::OnGetRewardButton);
  if (auto* b = _continueButton.Get()) b->onClick.Subscribe(this, &RewardRouletteUI::OnContinueButton);
}

void RewardRouletteUI::OnGetRewardButton() { OnGetRewardButtonEvent.Raise(); }

void RewardRouletteUI::OnContinueButton() { OnContinueButtonEvent.Raise(); }

// --- the roulette drawn ---------------------------------------------------------------------

bool RewardRouletteUI::SameRoulette(const RewardRoulette& a, const RewardRoulette& b) {
  // The templates are compared by path and the sections in order, so the same sections in another
  // order count as a different roulette.
  if (a.Skips() != b.Skips() || a.Template().path() != b.Template().path() ||
      a.Sections().size() != b.Sections().size())
    return false;
  for (size_t i = 0; i < a.Sections().size(); ++i) {
    const auto &x = a.Sections()[i], &y = b.Sections()[i];
    if (x.RewardValue() != y.RewardValue() || !(x.Color() == y.Color()) ||
        x.Range().MinValue() != y.Range().MinValue() || x.Range().MaxValue() != y.Range().MaxValue())
      return false;
  }
  return true;
}

void RewardRouletteUI::SetRoulette(const RewardRoulette& roulette) {
  // The flag matters for the first call: without it, a roulette equal to the default-built member
  // would be taken as already drawn.
  if (_hasRoulette && SameRoulette(_roulette, roulette)) return;
  _roulette = roulette;
  _hasRoulette = true;
  Render();
}

void RewardRouletteUI::Render() {
  // A roulette replaces the one drawn before (in practice one per scene).
  for (auto& drawn : _drawnSections)
    if (auto* object = drawn.Get()) platform::Engine::Get().Destroy(*object);
  _drawnSections.clear();
  auto* parent = _rewardSectionsParent.Get();
  if (!parent) return;
  platform::Container& container = _container ? *_container : *platform::Engine::Get().ActiveScene().container();
  if (_sliderType == RewardSliderType::Rotating) {
    // The rotating kind draws its whole wheel from one prefab, so DrawnSections is 1 here however
    // many sections the roulette has.
    if (_roulette.Template())
      _drawnSections.emplace_back(container.Instantiate(_roulette.Template(), &parent->transform()));
    return;
  }
  if (!_rewardSectionTemplate) return;
  for (const auto& section : _roulette.Sections()) {
    platform::GameObject* object = container.Instantiate(_rewardSectionTemplate, &parent->transform());
    _drawnSections.emplace_back(object);
    auto* sectionUI = object->GetComponent<RewardSectionUI>();
    // An object without the component stays on screen and in the count, but gets no reward data
    // and no range.
    if (!sectionUI) continue;
    sectionUI->SetRewardSection(section);
    // Each section spans its own range, so what is drawn under the slider is what it selects.
    if (auto* rect = sectionUI->Rect()) {
      // Anchors are fractions of the parent and the zero size delta adds nothing: in a parent 400
      // wide, a section from 0.25 to 0.5 runs from 100 to 200.
      rect->SetAnchorMin({section.Range().MinValue(), 0.0f});
      rect->SetAnchorMax({section.Range().MaxValue(), 1.0f});
      rect->SetAnchoredPosition({0.0f, 0.0f});
      rect->SetSizeDelta({0.0f, 0.0f});
    }
  }
}

// A position in a gap between ranges gives nullopt, as does a roulette not set yet, so callers
// have to check.
std::optional<RewardSection> RewardRouletteUI::RewardSection() const {
  if (!_hasRoulette) return std::nullopt;
  for (const auto& section : _roulette.Sections())
    if (section.Contains(_sliderPosition)) return section;
  return std::nullopt;
}

float RewardRouletteUI::RouletteWidth() const {
  auto* parent = _rewardSectionsParent.Get();
  return parent ? parent->Size().x : 0.0f;
}

// --- the slider -----------------------------------------------------------------------------

void RewardRouletteUI::SetSliderPosition(float value) {
  // An ease with overshoot can pass a value beyond the ends; 1.1 becomes 1, so the slider stays on
  // the roulette.
  _sliderPosition = std::clamp(value, 0.0f, 1.0f);
  auto* slider = _slider.Get();
  if (!slider) return;
  if (_sliderType == RewardSliderType::Rotating) {
    platform::Vector3 euler = platform::QuaternionToEuler(slider->localRotation());
    // Runs from 90 degrees at 0 through 0 degrees in the middle to -90 at 1, so 0.25 gives 45. The
    // other two angles are kept.
    euler.z = 90.0f + (-90.0f - 90.0f) * _sliderPosition;
    slider->SetLocalRotation(platform::EulerToQuaternion(euler));
    return;
  }
  const float width = RouletteWidth();
  // Measured from the centre of the parent: with a width of 400, position 0 gives -200, 0.25 gives
  // -100 and 1 gives 200.
  const float x = _sliderPosition * width - width * 0.5f;
  if (auto* rect = slider->gameObject().GetComponent<platform::RectTransform>()) {
    rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
  } else {
    platform::Vector3 p = slider->localPosition();
    p.x = x;
    slider->SetLocalPosition(p);
  }
}

void RewardRouletteUI::SetIsSliderMoving(bool value) {
  _isSliderMoving = value;
  // Setting true again while it moves restarts the sweep from 0.
  if (value) StartMoveSlider(); else KillSequence();
}

void RewardRouletteUI::KillSequence() {
  if (_sequence) _sequence->Kill();
  _sequence.reset();
}

void RewardRouletteUI::StartMoveSlider() {
  KillSequence();
  SetSliderPosition(0);
  const float duration = _sliderAnimation.Duration();
  auto get = [this] { return _sliderPosition; };
  auto set = [this](const float& v) { SetSliderPosition(v); };
  _sequence = platform::Tweens::MakeSequence(gameObject());
  auto there = platform::Tweens::To<float>(get, set, 1.0f, duration);
  there->SetEase(_sliderAnimation.Ease(), _sliderAnimation.EaseOvershoot());
  auto back = platform::Tweens::To<float>(get, set, 0.0f, duration);
  back->SetEase(_sliderAnimation.Ease(), _sliderAnimation.EaseOvershoot());
  _sequence->Append(there).Append(back);
  // One loop goes there and back, so a duration of 1.5 takes 3 seconds. It ends at 0, where the
  // next one begins, so the restart shows no jump, and the count is large enough to keep going
  // until KillSequence.
  _sequence->SetLoops(INT_MAX, platform::LoopType::Restart);
}

void RewardRouletteUI::SetRouletteCoinsReward(int value) {
  _rouletteCoinsText = _rewardTextPrefix + " " + std::to_string(value);
  if (auto* text = _rouletteCoinsRewardText.Get()) text->SetText(_rouletteCoinsText);
}

// --- showing and hiding ---------------------------------------------------------------------

void RewardRouletteUI::Show(bool animation) {
  UIPanel::Show(animation);
  // A timer left from an earlier show would bring the button back too soon: with a delay of 3,
  // showing again after 2 seconds would reveal it 1 second later.
  if (_continueRoutine) StopRoutine(_continueRoutine);
  _continueRoutine = StartRoutine(HideContinueFor(_continueShowingDelay));
}

platform::Routine RewardRouletteUI::HideContinueFor(float seconds) {
  auto* button = _continueButton.Get();
  if (!button) co_return;
  platform::Ref<platform::GameObject> object(&button->gameObject());
  object->SetActive(false);
  co_await platform::WaitForSeconds(seconds);
  if (auto* o = object.Get()) o->SetActive(true);
}

bool RewardRouletteUI::TryHide(bool animation) {
  const bool hidden = UIPanel::TryHide(animation);
  if (hidden) {
    _isSliderMoving = false;
    KillSequence();
  }
  return hidden;
}

}  // namespace fortfire
