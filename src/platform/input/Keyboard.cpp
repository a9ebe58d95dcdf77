/*
 * Applies the queued key events once a frame to three tables indexed by key, and turns keys into
 * names and back through one name list. Held state carries over between frames, while the pressed
 * and released marks last for one.
 */
#include "platform/input/Keyboard.h"

#include "platform/input/InputNames.h"

namespace platform {

namespace {

// Same order as the Key enumerators. The assert below compares only the counts, so a swapped pair
// would go unnoticed.
constexpr std::string_view NAMES[] = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V",
    "W", "X", "Y", "Z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "Up", "Down", "Left", "Right", "Space",
    "Enter", "Tab", "Escape", "Backspace", "LeftShift", "RightShift", "F1", "F2", "F3", "F4", "F5", "F6", "F7",
    "F8", "F9", "F10", "F11", "F12"};
static_assert(std::size(NAMES) == static_cast<size_t>(Key::Count), "a name for every key");

}  // namespace

std::string_view KeyName(Key key) { return input_names::NameOf(NAMES, key); }

std::optional<Key> KeyFromName(std::string_view name) {
  if (input_names::SameText(name, "Return")) return Key::Enter;
  if (input_names::SameText(name, "Esc")) return Key::Escape;
  return input_names::FromName<Key>(NAMES, name);
}

std::string KeyNames() { return input_names::Joined(NAMES); }

void Keyboard::BeginFrame() {
  ++_serial;
  _pressed.fill(false);
  _released.fill(false);
  for (const KeyEvent& e : _queued) {
    const size_t i = Index(e.key);
    // Only a change counts: a second down for a held key marks nothing, while down and up in one
    // queue leave the key up with both marks set.
    if (e.down && !_down[i]) {
      _down[i] = true;
      _pressed[i] = true;
    } else if (!e.down && _down[i]) {
      _down[i] = false;
      _released[i] = true;
    }
  }
  _queued.clear();
}

void Keyboard::Reset() {
  _down.fill(false);
  _pressed.fill(false);
  _released.fill(false);
  _queued.clear();
}

}  // namespace platform
