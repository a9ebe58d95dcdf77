// A key press stands in for a finger on the screen's buttons: only a button a finger could
// reach takes it, and one press presses one button.
#include <gtest/gtest.h>

#include "control/ActionButton.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Keyboard.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiFixture.h"

using namespace platform;

namespace {

class ActionButtonTest : public platform::testing::UiFixture {
 protected:
  // A button at `min`..`max` for `action`, counting its clicks.
  Button& Place(const std::string& name, Vector2 min, Vector2 max, fortfire::GameAction action, int& clicks) {
    GameObject& o = Element(name, min, max);
    ImageOn(o);
    auto& button = o.AddComponent<Button>();
    o.AddComponent<fortfire::ActionButton>().SetAction(action);
    button.onClick.Subscribe([&clicks] { ++clicks; });
    return button;
  }
  void TapKey(Key key) {
    Keyboard::InjectPress(key);
    Keyboard::InjectRelease(key);
    engine.StepFrames(1);
  }
};

TEST_F(ActionButtonTest, OnePressGoesToOneButtonAFingerCouldReach) {
  int start = 0, next = 0, buy = 0;
  Button& startButton = Place("Start", {0, 0}, {100, 100}, fortfire::GameAction::Confirm, start);
  Button& nextButton = Place("Next", {200, 0}, {300, 100}, fortfire::GameAction::Confirm, next);
  Place("Buy", {400, 0}, {500, 100}, fortfire::GameAction::Buy, buy);
  engine.StepFrames(1);

  TapKey(Key::Enter);
  EXPECT_EQ(start + next, 1) << "two buttons for one action, one press";
  EXPECT_EQ(buy, 0);
  TapKey(Key::B);
  EXPECT_EQ(buy, 1);
  Gamepad::InjectButton(PadButton::LeftShoulder, true);
  engine.StepFrames(1);
  Gamepad::InjectButton(PadButton::LeftShoulder, false);
  EXPECT_EQ(buy, 2) << "the controller's left shoulder buys too";

  // Only Start is left to take Confirm; then a card drawn over it, then Start locked.
  nextButton.gameObject().SetActive(false);
  start = 0;
  TapKey(Key::Space);
  EXPECT_EQ(start, 1);
  GameObject& card = Element("Card", {0, 0}, {540, 960});
  ImageOn(card);
  engine.StepFrames(1);
  EXPECT_FALSE(startButton.IsUncovered());
  TapKey(Key::Enter);
  EXPECT_EQ(start, 1) << "under the card";
  card.SetActive(false);
  startButton.SetInteractable(false);
  TapKey(Key::Enter);
  EXPECT_EQ(start, 1) << "not interactable";
  startButton.SetInteractable(true);
  TapKey(Key::Enter);
  EXPECT_EQ(start, 2);
}

}  // namespace
