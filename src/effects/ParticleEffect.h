#pragma once

namespace platform { class ParticleSystem; }

namespace fortfire {

// An effect is a particle system with the systems below it (an explosion's flash at its root,
// fire, smoke and debris as children); these play, stop and time it as one.
class ParticleEffect {
 public:
  static void Play(platform::ParticleSystem& root);
  static void Stop(platform::ParticleSystem& root, bool clear = false);
  // Until the last particle of the longest system has died.
  static float Duration(const platform::ParticleSystem& root);
  static bool IsPlaying(const platform::ParticleSystem& root);
};

}  // namespace fortfire
