#pragma once
// Internal to the window: keys and game controllers from SDL's events, handed to the keyboard
// and the pad (platform/input). The window opens them with itself and passes every event on.

namespace platform::sdl_devices {

// Starts SDL's controller support; controllers already plugged in arrive as added events.
void Open();
// Closes every controller and stops the support.
void Close();
// Queues what a key or controller event says; other events are left alone. `sdlEvent` is an
// SDL_Event.
void Handle(const void* sdlEvent);

}  // namespace platform::sdl_devices
