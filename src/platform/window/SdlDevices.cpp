/*
 * Translates SDL's key and controller events into the game's own keys, buttons and axes and queues
 * them for the keyboard and the pad. Handle picks the path by event type; the lookup functions
 * return nothing for codes without a counterpart, and those events are dropped. Controllers are
 * opened when SDL announces them, kept in one map under their instance id, and closed on removal
 * or in Close. Controller events depend on Open having started SDL's support.
 */
#include "platform/window/SdlDevices.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <map>
#include <optional>

#include "platform/input/Gamepad.h"
#include "platform/input/Keyboard.h"
#include "platform/log/Log.h"

namespace platform::sdl_devices {

namespace {

// Open controllers by their joystick instance, which their later events name.
std::map<SDL_JoystickID, SDL_GameController*>& Controllers() {
  // The map owns the handles: an entry leaves it only once its controller has been closed.
  static std::map<SDL_JoystickID, SDL_GameController*> controllers;
  return controllers;
}

// True while a start of SDL's controller support has yet to be matched by a stop in Close.
bool _open = false;

// Keys by their place (the scancode), so that WASD are the same four keys on every layout.
std::optional<Key> KeyOf(SDL_Scancode code) {
  // The offset works only while Key lists its letters, 1 to 9 and F1 to F12 in unbroken order, as
  // SDL does: D lies 3 after A, so it becomes Key::A + 3.
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
    return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
    return static_cast<Key>(static_cast<int>(Key::Num1) + (code - SDL_SCANCODE_1));
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
    return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDL_SCANCODE_F1));
  switch (code) {
    // SDL numbers 0 after 9, outside the run from 1 handled above.
    case SDL_SCANCODE_0: return Key::Num0;
    case SDL_SCANCODE_UP: return Key::Up;
    case SDL_SCANCODE_DOWN: return Key::Down;
    case SDL_SCANCODE_LEFT: return Key::Left;
    case SDL_SCANCODE_RIGHT: return Key::Right;
    case SDL_SCANCODE_SPACE: return Key::Space;
    // Both Enter keys share one Key, so letting go of either queues a release even if the other is
    // still held.
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return Key::Enter;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT: return Key::RightShift;
    default: return std::nullopt;
  }
}

std::optional<PadButton> ButtonOf(Uint8 button) {
  switch (static_cast<SDL_GameControllerButton>(button)) {
    case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_GUIDE: return PadButton::Guide;
    case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return PadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return PadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DpadRight;
    default: return std::nullopt;
  }
}

std::optional<PadAxis> AxisOf(Uint8 axis) {
  switch (static_cast<SDL_GameControllerAxis>(axis)) {
    case SDL_CONTROLLER_AXIS_LEFTX: return PadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY: return PadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX: return PadAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY: return PadAxis::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return PadAxis::LeftTrigger;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return PadAxis::RightTrigger;
    default: return std::nullopt;
  }
}

// The added event carries a device index, which can change as controllers come and go; the
// instance id used as the key has to be read from the opened controller.
void Added(int deviceIndex) {
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) {
    Log::Warning("a game controller was plugged in but cannot be opened: {0}", SDL_GetError());
    return;
  }
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  // SDL announces the controllers present at start-up once more; one opening each is enough.
  if (!Controllers().emplace(id, controller).second) {
    // Opening the same controller again returns the same handle with a higher count, so this close
    // drops only the extra count, and no second Connected is queued.
    SDL_GameControllerClose(controller);
    return;
  }
  const char* name = SDL_GameControllerName(controller);
  Log::Message("game controller connected: {0}", name ? name : "(unnamed)");
  Gamepad::Queue({PadEvent::Type::Connected});
}

void Removed(SDL_JoystickID id) {
  const auto it = Controllers().find(id);
  // A controller that could not be opened is not in the map, so its removal queues no
  // Disconnected.
  if (it == Controllers().end()) return;
  SDL_GameControllerClose(it->second);
  Controllers().erase(it);
  Gamepad::Queue({PadEvent::Type::Disconnected});
}

}  // namespace

void Open() {
  // SDL counts subsystem starts, and Close undoes just one.
  if (_open) return;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    Log::Warning("no game controller support: {0}", SDL_GetError());
    return;
  }
  _open = true;
}

void Close() {
  // Controllers must be closed while the subsystem still runs. The window's destructor comes here
  // even if Open failed, hence the check before quitting.
  for (auto& [id, controller] : Controllers()) SDL_GameControllerClose(controller);
  Controllers().clear();
  if (_open) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  _open = false;
}

void Handle(const void* raw) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // A held key keeps sending downs; only the first is passed on.
      if (e.key.repeat) break;
      if (const auto key = KeyOf(e.key.keysym.scancode)) Keyboard::Queue({*key, e.type == SDL_KEYDOWN});
      break;
    case SDL_CONTROLLERDEVICEADDED:
      Added(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      Removed(e.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (const auto button = ButtonOf(e.cbutton.button))
        Gamepad::Queue({PadEvent::Type::Button, *button, e.type == SDL_CONTROLLERBUTTONDOWN});
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (const auto axis = AxisOf(e.caxis.axis)) {
        // The raw range is lopsided: -32768 / 32767 falls just below -1 and is clamped, while
        // 32767 gives exactly 1. Clamping before the flip keeps a stick pushed fully up at 1.
        float value = std::max(-1.0f, static_cast<float>(e.caxis.value) / 32767.0f);
        // SDL counts a stick pushed up as negative; the pad reads up as positive.
        if (*axis == PadAxis::LeftY || *axis == PadAxis::RightY) value = -value;
        // Values are given by position, so a button and its state must be filled in to reach the
        // axis.
        Gamepad::Queue({PadEvent::Type::Axis, PadButton::A, false, *axis, value});
      }
      break;
    default:
      break;
  }
}

}  // namespace platform::sdl_devices
