/*
 * Controller events wait in one queue until BeginFrame replays them in order into the shared
 * button and axis state, which then holds for the whole frame. Stick readers pass the raw axes
 * through Shaped. The name functions look up two tables indexed by the enums.
 */
#include "platform/input/Gamepad.h"

#include <algorithm>
#include <cmath>

#include "platform/input/InputNames.h"

namespace platform {

namespace {

constexpr std::string_view BUTTON_NAMES[] = {"A", "B", "X", "Y", "Back", "Guide", "Start", "LeftStick", "RightStick",
                                             "LeftShoulder", "RightShoulder", "DpadUp", "DpadDown", "DpadLeft",
                                             "DpadRight"};
// Only the number of names is checked; their order must be kept in step with the enum by hand.
static_assert(std::size(BUTTON_NAMES) == static_cast<size_t>(PadButton::Count), "a name for every button");
constexpr std::string_view AXIS_NAMES[] = {"LeftX", "LeftY", "RightX", "RightY", "LeftTrigger", "RightTrigger"};
static_assert(std::size(AXIS_NAMES) == static_cast<size_t>(PadAxis::Count), "a name for every axis");

bool IsTrigger(PadAxis axis) { return axis == PadAxis::LeftTrigger || axis == PadAxis::RightTrigger; }

}  // namespace

using namespace input_names;

std::string_view PadButtonName(PadButton button) { return NameOf(BUTTON_NAMES, button); }
std::optional<PadButton> PadButtonFromName(std::string_view name) { return FromName<PadButton>(BUTTON_NAMES, name); }
std::string PadButtonNames() { return Joined(BUTTON_NAMES); }
std::string_view PadAxisName(PadAxis axis) { return NameOf(AXIS_NAMES, axis); }
std::optional<PadAxis> PadAxisFromName(std::string_view name) { return FromName<PadAxis>(AXIS_NAMES, name); }
std::string PadAxisNames() { return Joined(AXIS_NAMES); }

Vector2 Gamepad::Shaped(float x, float y) {
  const float length = std::sqrt(x * x + y * y);
  // Written so that NaN also counts as rest, and no zero length reaches the division. Past the
  // zone, (0.6, 0) becomes (0.5, 0), as 0.4 / 0.8 is 0.5; a corner push of (1, 1) is capped at
  // length 1.
  if (!(length > DEAD_ZONE)) return Vector2(0.0f);
  // Measured from the zone's edge, so that the smallest push past it is a small one.
  const float shaped = std::min(1.0f, (length - DEAD_ZONE) / (1.0f - DEAD_ZONE));
  return Vector2(x, y) * (shaped / length);
}

void Gamepad::BeginFrame() {
  _pressed.fill(false);
  _released.fill(false);
  for (const PadEvent& e : _queued) {
    switch (e.type) {
      case PadEvent::Type::Button: {
        const size_t i = Index(e.button);
        // Only a change of state sets a flag, so a repeated press is ignored. A press and release
        // queued together set both flags and leave the button up.
        if (e.down && !_down[i]) _pressed[i] = true;
        if (!e.down && _down[i]) _released[i] = true;
        _down[i] = e.down;
        break;
      }
      case PadEvent::Type::Axis: {
        const float low = IsTrigger(e.axis) ? 0.0f : -1.0f;
        // NaN from a broken driver reads as the axis at rest.
        _axes[AxisIndex(e.axis)] = std::isnan(e.value) ? 0.0f : std::clamp(e.value, low, 1.0f);
        break;
      }
      case PadEvent::Type::Connected:
        ++_connected;
        break;
      case PadEvent::Type::Disconnected:
        // The last controller gone: nothing may stay held by a pad that is no longer there.
        if (_connected > 0 && --_connected == 0) {
          for (size_t i = 0; i < BUTTONS; ++i)
            if (_down[i]) _released[i] = true;
          _down.fill(false);
          _axes.fill(0.0f);
        }
        break;
    }
  }
  _queued.clear();
}

// Unlike losing the last controller, this reports no releases for held buttons.
void Gamepad::Reset() {
  _connected = 0;
  _down.fill(false);
  _pressed.fill(false);
  _released.fill(false);
  _axes.fill(0.0f);
  _queued.clear();
}

}  // namespace platform
