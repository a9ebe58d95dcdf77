#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform {
class AudioMixerGroup;
class AudioSource;
template <class T> class Reflect;
}  // namespace platform

namespace fortfire {

class SoundSO;
class SoundSystem;

// Plays sound definitions through an audio source of its own, created on its object when it
// wakes up and routed to one mixer group.
class SoundPlayer : public platform::Behaviour {
 public:
  static constexpr float DEFAULT_SOUND_DISTANCE = 65.0f;

  static void Describe(platform::Reflect<SoundPlayer>& r);

  void Awake() override;

  // Starts `sound` as the source's own clip, replacing whatever it was playing.
  void Play(const SoundSO* sound);
  // Plays `sound` over whatever is playing. Global sounds asked of a positional player are
  // played by the sound system's player instead.
  void PlayOneShot(const SoundSO* sound);
  // Plays `sound` once where this player is now, as a sound of its own that plays to its end
  // whatever becomes of the player (a shot's hit, heard after the shot is back in its pool).
  void PlayOneShotDetached(const SoundSO* sound);
  void Stop();

  bool IsGlobal() const { return _isGlobal; }
  platform::AudioSource* Source() const { return _source.Get(); }

 private:
  // Warns and returns false when nothing can be played here.
  bool CanPlay(const SoundSO* sound) const;
  void PlayOneShotHere(const SoundSO* sound);
  void ApplyCommonSettings(const SoundSO& sound);

  platform::AudioMixerGroup* _mixerGroup = nullptr;
  bool _isGlobal = false;
  float _3d = 0.0f;
  float _soundDistance = DEFAULT_SOUND_DISTANCE;
  platform::Ref<SoundSystem> _soundSystem;
  platform::Ref<platform::AudioSource> _source;
};

}  // namespace fortfire
