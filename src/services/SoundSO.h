#pragma once
#include <string>

#include "platform/data/DataAsset.h"

namespace platform {
class AudioClip;
template <class T> class Reflect;
}  // namespace platform

namespace fortfire {

// One sound as the designer tuned it: the clip and how a player's source should play it.
// Files live in assets/Sounds/.
class SoundSO : public platform::DataAsset {
 public:
  static constexpr int DEFAULT_PRIORITY = 126;

  static void Describe(platform::Reflect<SoundSO>& r);
  // A definition without a clip loads with a warning and plays nothing, so one unfinished sound
  // does not keep the whole game from starting.
  void OnLoaded() override;

  const std::string& SoundName() const { return _soundName; }
  // Null when the designer gave none.
  platform::AudioClip* Clip() const { return _clip; }
  float Volume() const { return _volume; }
  float Pitch() const { return _pitch; }
  int Priority() const { return _priority; }
  bool Loop() const { return _loop; }
  // One-shots of this sound are heard the same everywhere, through the sound system's player.
  bool IsGlobal() const { return _isGlobal; }

 private:
  std::string _soundName;
  platform::AudioClip* _clip = nullptr;
  float _volume = 1.0f;
  float _pitch = 1.0f;
  int _priority = DEFAULT_PRIORITY;
  bool _loop = false;
  bool _isGlobal = false;
};

}  // namespace fortfire
