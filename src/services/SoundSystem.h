#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "services/AudioMixerType.h"

namespace platform {
class AudioMixer;
template <class T> class Reflect;
}  // namespace platform

namespace fortfire {

class SoundPlayer;
class SoundSO;

// The project-wide sound service: switches the mixer's master, effects and music groups from the
// player's stored choices, and owns the global player (the SoundPlayer on its own object) for
// sounds that must be heard the same everywhere.
class SoundSystem : public platform::Behaviour {
 public:
  static constexpr const char* MASTER_ACTIVE_KEY = "IsMasterActive";
  static constexpr const char* EFFECTS_ACTIVE_KEY = "IsEffectsActive";
  static constexpr const char* MUSIC_ACTIVE_KEY = "IsMusicActive";
  static constexpr const char* MASTER_VOLUME_NAME = "MasterVolume";
  static constexpr const char* EFFECTS_VOLUME_NAME = "EffectsVolume";
  static constexpr const char* MUSIC_VOLUME_NAME = "MusicVolume";
  static constexpr float SOUND_ON_VOLUME = 0.0f;
  static constexpr float SOUND_OFF_VOLUME = -80.0f;
  static constexpr int TRUE_VALUE = 1;
  static constexpr int FALSE_VALUE = 0;

  static void Describe(platform::Reflect<SoundSystem>& r);

  // Takes the global player and checks the mixer. Without a mixer, or without one of its
  // parameters, the game still runs: a warning names what is missing and that switch only
  // stores the player's choice.
  void Awake() override;
  void Start() override;

  bool MasterActive() const { return IsActive(AudioMixerType::Master); }
  void SetMasterActive(bool value) { SetActive(AudioMixerType::Master, value); }
  bool EffectsActive() const { return IsActive(AudioMixerType::Effects); }
  void SetEffectsActive(bool value) { SetActive(AudioMixerType::Effects, value); }
  bool MusicActive() const { return IsActive(AudioMixerType::Music); }
  void SetMusicActive(bool value) { SetActive(AudioMixerType::Music, value); }

  // The stored flag of a group: true unless the key holds anything but 1.
  bool IsActive(AudioMixerType group) const;
  // Stores the flag and applies it to the mixer at once.
  void SetActive(AudioMixerType group, bool value);

  void PlayOneShot(const SoundSO* sound);
  SoundPlayer* GlobalPlayer() const { return _soundPlayer.Get(); }
  platform::AudioMixer* Mixer() const { return _masterMixer; }

  static const char* ActiveKey(AudioMixerType group);
  static const char* VolumeName(AudioMixerType group);

 private:
  // Puts the group's exposed volume at 0 dB when its flag is on, at -80 dB when off.
  void Refresh(AudioMixerType group);
  void RefreshAll();

  platform::AudioMixer* _masterMixer = nullptr;
  platform::Ref<SoundPlayer> _soundPlayer;
};

}  // namespace fortfire
