/*
 * Maps keys and controller buttons to game actions through two tables, and merges keys, cross and
 * left stick into one aim vector. WasTriggered only looks, so many readers may ask in the same
 * frame. TryTake builds on it and remembers the input frame of the last take, so that one press
 * serves one taker.
 */
#include "control/GameActions.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/input/Gamepad.h"
#include "platform/input/Keyboard.h"

namespace fortfire {

namespace {

using platform::Key;
using platform::PadButton;

// Which keys and controller buttons ask for which action (one action may have several).
constexpr std::pair<GameAction, Key> KEYS[] = {
    {GameAction::Fire, Key::Space},    {GameAction::Fire, Key::Enter},    {GameAction::Confirm, Key::Enter},
    {GameAction::Confirm, Key::Space}, {GameAction::CycleAid, Key::Tab},  {GameAction::Buy, Key::B},
    {GameAction::Expand, Key::E},      {GameAction::Nuke, Key::N}};
// A new button needs just a row here, since WasTriggered scans the whole table.
constexpr std::pair<GameAction, PadButton> BUTTONS[] = {
    {GameAction::Fire, PadButton::A}, {GameAction::Confirm, PadButton::A},
    {GameAction::CycleAid, PadButton::X}, {GameAction::Buy, PadButton::LeftShoulder},
    {GameAction::Expand, PadButton::RightShoulder}, {GameAction::Nuke, PadButton::Y}};

// Two keys for the same direction count once, so Left and A together give -1; opposite directions
// held together cancel to 0.
float KeyAxis(Key lessA, Key lessB, Key moreA, Key moreB) {
  using platform::Keyboard;
  const bool less = Keyboard::IsDown(lessA) || Keyboard::IsDown(lessB);
  const bool more = Keyboard::IsDown(moreA) || Keyboard::IsDown(moreB);
  return static_cast<float>(more) - static_cast<float>(less);
}

float CrossAxis(PadButton less, PadButton more) {
  using platform::Gamepad;
  return static_cast<float>(Gamepad::IsDown(more)) - static_cast<float>(Gamepad::IsDown(less));
}

}  // namespace

bool GameActions::WasTriggered(GameAction action) {
  for (const auto& [bound, key] : KEYS)
    if (bound == action && platform::Keyboard::WasPressedThisFrame(key)) return true;
  for (const auto& [bound, button] : BUTTONS)
    if (bound == action && platform::Gamepad::WasPressedThisFrame(button)) return true;
  return false;
}

bool GameActions::TryTake(GameAction action) {
  // The input frame in which each action was last taken.
  static std::array<unsigned long long, 8> taken{};
  const size_t i = static_cast<size_t>(action);
  const unsigned long long frame = platform::Keyboard::FrameSerial();
  // The slots are kept per action, so a single press of Space can still be taken once as Fire and
  // once as Confirm. A failed attempt leaves the slot unchanged.
  if (i >= taken.size() || taken[i] == frame || !WasTriggered(action)) return false;
  taken[i] = frame;
  return true;
}

platform::Vector2 GameActions::AimAdjust() {
  platform::Vector2 aim(KeyAxis(Key::Left, Key::A, Key::Right, Key::D), KeyAxis(Key::Down, Key::S, Key::Up, Key::W));
  aim += platform::Vector2(CrossAxis(PadButton::DpadLeft, PadButton::DpadRight),
                           CrossAxis(PadButton::DpadDown, PadButton::DpadUp));
  aim += platform::Gamepad::LeftStick();
  // The sources are summed before the clamp: the Right key with the stick at 0.6 makes 1.6 and is
  // cut to 1, while the Left key with the same stick gives -0.4.
  return platform::Vector2(std::clamp(aim.x, -1.0f, 1.0f), std::clamp(aim.y, -1.0f, 1.0f));
}

}  // namespace fortfire
