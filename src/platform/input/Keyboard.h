#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The keys the engine tells apart; any other key is not reported.
enum class Key {
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  Up, Down, Left, Right, Space, Enter, Tab, Escape, Backspace, LeftShift, RightShift,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};

// "A", "7", "Up", "Space", "Enter", "F11" ...; the inverse of KeyFromName.
std::string_view KeyName(Key key);
// Case-insensitive; also "Return" for Enter and "Esc" for Escape. Nothing for an unknown name.
std::optional<Key> KeyFromName(std::string_view name);
// Every key's name, for messages that list them.
std::string KeyNames();

struct KeyEvent {
  Key key = Key::Space;
  bool down = false;
};

// The keyboard as the frame sees it. Like the pointer, window events and injected ones are
// queued and take effect together at the start of the next frame; a key pressed and let go
// within one frame still counts as pressed in that frame. Held keys do not repeat.
class Keyboard {
 public:
  static bool IsDown(Key key) { return _down[Index(key)]; }
  static bool WasPressedThisFrame(Key key) { return _pressed[Index(key)]; }
  static bool WasReleasedThisFrame(Key key) { return _released[Index(key)]; }
  // Counts the frames of input, across engines too (it never starts again): readers that keep
  // something for "this frame" compare it.
  static unsigned long long FrameSerial() { return _serial; }

  // Automation and tests; they act from the next frame on.
  static void InjectPress(Key key) { Queue({key, true}); }
  static void InjectRelease(Key key) { Queue({key, false}); }

  // Platform side: backends queue, the input system applies the queue once a frame.
  static void Queue(const KeyEvent& event) { _queued.push_back(event); }
  static void BeginFrame();
  static void Reset();

 private:
  static constexpr size_t COUNT = static_cast<size_t>(Key::Count);
  static size_t Index(Key key) { return static_cast<size_t>(key) < COUNT ? static_cast<size_t>(key) : 0; }

  static inline std::array<bool, COUNT> _down{};
  static inline std::array<bool, COUNT> _pressed{};
  static inline std::array<bool, COUNT> _released{};
  static inline std::vector<KeyEvent> _queued;
  static inline unsigned long long _serial = 0;
};

}  // namespace platform
