#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Math.h"

namespace platform {

// A game controller's buttons by their place on an Xbox-style pad (A at the bottom of the four).
enum class PadButton {
  A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
  DpadUp, DpadDown, DpadLeft, DpadRight,
  Count
};
// Sticks from -1 to 1 (x right, y up); triggers from 0 to 1.
enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

std::string_view PadButtonName(PadButton button);
std::optional<PadButton> PadButtonFromName(std::string_view name);  // case-insensitive
std::string PadButtonNames();
std::string_view PadAxisName(PadAxis axis);
std::optional<PadAxis> PadAxisFromName(std::string_view name);
std::string PadAxisNames();

struct PadEvent {
  enum class Type { Button, Axis, Connected, Disconnected };
  Type type = Type::Button;
  PadButton button = PadButton::A;
  bool down = false;
  PadAxis axis = PadAxis::LeftX;
  float value = 0.0f;
};

// The game controllers as one pad: every connected controller drives the same buttons and
// sticks. Events are queued and take effect at the start of the next frame, as the keyboard's.
class Gamepad {
 public:
  // Stick travel below this is read as the stick at rest (worn sticks never quite centre).
  static constexpr float DEAD_ZONE = 0.2f;

  static bool IsConnected() { return _connected > 0; }
  static bool IsDown(PadButton button) { return _down[Index(button)]; }
  static bool WasPressedThisFrame(PadButton button) { return _pressed[Index(button)]; }
  static bool WasReleasedThisFrame(PadButton button) { return _released[Index(button)]; }
  // As the controller reports it, clamped to its range.
  static float RawAxis(PadAxis axis) { return _axes[AxisIndex(axis)]; }
  // The sticks with the dead zone taken out: zero at rest, rising from the zone's edge to a
  // length of 1 at full travel, in the stick's own direction.
  static Vector2 LeftStick() { return Shaped(RawAxis(PadAxis::LeftX), RawAxis(PadAxis::LeftY)); }
  static Vector2 RightStick() { return Shaped(RawAxis(PadAxis::RightX), RawAxis(PadAxis::RightY)); }

  // Automation and tests; they act from the next frame on.
  static void InjectButton(PadButton button, bool down) {
    Queue({PadEvent::Type::Button, button, down, PadAxis::LeftX, 0.0f});
  }
  static void InjectAxis(PadAxis axis, float value) { Queue({PadEvent::Type::Axis, PadButton::A, false, axis, value}); }

  // Platform side.
  static void Queue(const PadEvent& event) { _queued.push_back(event); }
  static void BeginFrame();
  static void Reset();

 private:
  static constexpr size_t BUTTONS = static_cast<size_t>(PadButton::Count);
  static constexpr size_t AXES = static_cast<size_t>(PadAxis::Count);
  static size_t Index(PadButton b) { return static_cast<size_t>(b) < BUTTONS ? static_cast<size_t>(b) : 0; }
  static size_t AxisIndex(PadAxis a) { return static_cast<size_t>(a) < AXES ? static_cast<size_t>(a) : 0; }
  static Vector2 Shaped(float x, float y);

  static inline int _connected = 0;
  static inline std::array<bool, BUTTONS> _down{};
  static inline std::array<bool, BUTTONS> _pressed{};
  static inline std::array<bool, BUTTONS> _released{};
  static inline std::array<float, AXES> _axes{};
  static inline std::vector<PadEvent> _queued;
};

}  // namespace platform
