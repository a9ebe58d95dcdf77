#include "platform/input/InputSystem.h"

#include "platform/app/Engine.h"
#include "platform/app/EngineModule.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"
#include "platform/input/Keyboard.h"
#include "platform/window/Window.h"

namespace platform {

PLATFORM_ENGINE_MODULE(InputSystem, 0);

namespace {

void ResetDevices() {
  Input::Reset();
  Keyboard::Reset();
  Gamepad::Reset();
}

}  // namespace

InputSystem::InputSystem(Engine& engine) : _engine(engine) { ResetDevices(); }
InputSystem::~InputSystem() { ResetDevices(); }

void InputSystem::OnInput() {
  if (Window* w = Window::Current(); w && !w->PumpEvents()) _engine.Quit();
  // Nothing in the game took last frame's back press: it leaves the game.
  if (Input::BackWentUntaken()) _engine.Quit();
  Input::BeginFrame();
  Keyboard::BeginFrame();
  Gamepad::BeginFrame();
}

}  // namespace platform
