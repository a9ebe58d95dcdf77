#pragma once
#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Behaviour.h"
#include "platform/data/EnumNames.h"

namespace platform {

template <class T> class Reflect;

PLATFORM_ENUM_NAMES(AudioRolloffMode, "Logarithmic", "Linear")

// Plays clips from its object's position. One main clip (Play) plus any number of overlapping
// one-shots, each taking a voice of the audio system; when voices run out the least important
// sound (highest priority number) gives way, or the new one is dropped.
// Without an audio system (or device) every call still works and nothing is heard. Settings
// out of range (from data too) are used clamped to their range.
class AudioSource : public Behaviour {
 public:
  static constexpr int HIGHEST_PRIORITY = 0;
  static constexpr int LOWEST_PRIORITY = 256;
  static constexpr int DEFAULT_PRIORITY = 128;

  static void Describe(Reflect<AudioSource>& r);
  ~AudioSource() override;

  AudioClip* clip() const { return _clip; }
  void SetClip(AudioClip* clip) { _clip = clip; }
  AudioMixerGroup* outputAudioMixerGroup() const { return _outputAudioMixerGroup; }
  void SetOutputAudioMixerGroup(AudioMixerGroup* group) { _outputAudioMixerGroup = group; }
  float volume() const { return std::clamp(_volume, 0.0f, 1.0f); }
  void SetVolume(float v);  // 0..1
  float pitch() const { return std::clamp(_pitch, 0.0f, 3.0f); }
  void SetPitch(float p);   // 0..3, 1 is the clip's own speed
  int priority() const { return std::clamp(_priority, HIGHEST_PRIORITY, LOWEST_PRIORITY); }
  void SetPriority(int p);  // 0 (most important) ..256
  bool loop() const { return _loop; }
  void SetLoop(bool v) { _loop = v; }
  bool mute() const { return _mute; }
  void SetMute(bool v) { _mute = v; }
  // Plays the clip when the source becomes enabled and active.
  bool playOnAwake() const { return _playOnAwake; }
  void SetPlayOnAwake(bool v) { _playOnAwake = v; }
  // 0 flat (heard the same everywhere), 1 fully positional.
  float spatialBlend() const { return std::clamp(_spatialBlend, 0.0f, 1.0f); }
  void SetSpatialBlend(float v);
  float minDistance() const { return std::max(_minDistance, 0.0f); }
  void SetMinDistance(float d);
  float maxDistance() const { return std::max(_maxDistance, 0.0f); }
  void SetMaxDistance(float d);
  AudioRolloffMode rolloffMode() const { return _rolloffMode; }
  void SetRolloffMode(AudioRolloffMode m) { _rolloffMode = m; }

  // Starts the clip from its beginning, replacing the main clip if one is playing. Ignored while
  // the source is not active and enabled.
  void Play();
  // Plays `clip` over whatever is playing, at this source's volume times `volumeScale`. It stops
  // with the source (Stop, disabling, destroying).
  void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);
  // Plays `clip` where the source is now, with its settings, as a sound of its own that plays to
  // its end whatever becomes of the source: for hits of objects that go away at once.
  void PlayOneShotDetached(AudioClip* clip, float volumeScale = 1.0f);
  // Stops the main clip and every one-shot.
  void Stop();
  void Pause();
  void UnPause();
  // Something of this source is sounding (paused sounds do not count).
  bool isPlaying() const;

  // Distance fading alone, 1 at min distance or nearer.
  float DistanceGain(float distance) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  AudioClip* _clip = nullptr;
  AudioMixerGroup* _outputAudioMixerGroup = nullptr;
  float _volume = 1.0f;
  float _pitch = 1.0f;
  int _priority = DEFAULT_PRIORITY;
  bool _loop = false;
  bool _mute = false;
  bool _playOnAwake = true;
  float _spatialBlend = 0.0f;
  float _minDistance = 1.0f;
  float _maxDistance = 500.0f;
  AudioRolloffMode _rolloffMode = AudioRolloffMode::Logarithmic;
};

}  // namespace platform
