#pragma once
#include <string>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSystem.h"
#include "services/SoundSystem.h"
#include "support/World.h"

namespace fortfire::testing {

// A headless world with the game's mixer and sounds copied into its own assets folder and a
// project context holding the sound system (bound by a test installer, as the game binds it).
class SoundWorld {
 public:
  SoundWorld();

  // Writes the project context; `soundSystemComponents` is the JSON list of the sound
  // system object's components.
  void WriteContext(const std::string& soundSystemComponents);
  // The usual context: the system and its global, flat player on the effects group.
  void WriteDefaultContext();
  // Loads the context and a scene whose root objects are `children` (a JSON list).
  void Load(const std::string& children = "[]");

  World& world() { return _world; }
  platform::Engine& engine() { return _world.engine(); }
  SoundSystem& system();
  platform::AudioMixer& mixer() { return *system().Mixer(); }
  float Volume(const char* parameter) { return *mixer().GetFloat(parameter); }
  platform::GameObject& Find(const std::string& path);
  platform::AudioSystem& audio() { return *platform::AudioSystem::Current(); }

 private:
  World _world{"temp"};
};

}  // namespace fortfire::testing
