#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/app/EngineSystem.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioRolloffMode.h"
#include "platform/math/Math.h"

namespace platform {

class AudioClip;
class AudioMixer;
class AudioMixerGroup;
class AudioSource;
class Engine;

// How a one-shot at a world point sounds: what an audio source would set, taken once when it
// starts. Positional by default, as hits and explosions are.
struct OneShotSettings {
  float volume = 1.0f;  // 0..1
  float pitch = 1.0f;   // 0..3
  AudioMixerGroup* mixerGroup = nullptr;
  float spatialBlend = 1.0f;
  float minDistance = 1.0f;
  float maxDistance = 500.0f;
  AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
  int priority = 128;  // 0 most important .. 256
};

// Plays what audio sources ask for on a fixed set of voices. Every engine makes one as an engine
// module, updated once a frame after LateUpdate (the OnRender step) and shut down with the engine.
// A windowed engine opens the output device; a headless one runs muted, without a device, unless
// it asks for one with Init (opening a device costs a noticeable moment for every engine made).
// Tools and tests may make their own and Init it.
//
// Voices run on the engine's unscaled frame clock: a clip ends when its length (over its pitch)
// has passed in frame time, so which sounds are playing, and which are dropped for priority, is
// the same with a device, with the null device or with none at all.
class AudioSystem : public EngineSystem {
 public:
  static constexpr int MAX_VOICES = 32;

  AudioSystem() = default;
  explicit AudioSystem(Engine& engine);
  ~AudioSystem() override { Shutdown(); }
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // Opens the default device (or `deviceName`). Headless runs use OpenAL Soft's null backend
  // unless ALSOFT_DRIVERS already names one. Without a device the game runs muted: one warning,
  // and false. Either way the system becomes the current one.
  bool Init(bool headless, const std::string& deviceName = "");
  // Runs with every voice and no device, quietly (the headless default).
  void InitMuted();
  void Shutdown();
  static AudioSystem* Current() { return _current; }

  // Follows sources and the listener to their transforms, applies mixer gains and retires
  // finished voices.
  void Update();
  void OnRender() override { Update(); }

  bool HasDevice() const { return _device.IsOpen(); }
  AudioDevice& device() { return _device; }
  int VoiceCount() const { return static_cast<int>(_voices.size()); }
  int PlayingVoiceCount() const;
  // Voices sounding `clip` now, from sources and at points alike.
  int PlayingVoiceCount(const AudioClip& clip) const;

  // A sound at a world point that belongs to no source: it plays to its end whatever becomes of
  // the object that asked for it (a shell's hit sound, heard after the shell is back in its
  // pool). False when it is dropped for priority.
  bool PlayOneShotAt(AudioClip& clip, const Vector3& position, const OneShotSettings& settings = {});
  bool PlayOneShotAt(AudioClip& clip, const Vector3& position, float volume, AudioMixerGroup* mixerGroup) {
    OneShotSettings s;
    s.volume = volume;
    s.mixerGroup = mixerGroup;
    return PlayOneShotAt(clip, position, s);
  }
  // One-shots at world points still sounding.
  int PointOneShotCount() const;

  // Distance fading alone: 1 at min distance or nearer.
  static float RolloffGain(AudioRolloffMode mode, float minDistance, float maxDistance, float distance);

 private:
  // What sources, clips and mixers tell the system about themselves.
  friend class AudioSource;
  friend class AudioClip;
  friend class AudioMixer;
  // StartVoice returns false when the sound is dropped: every voice is busy
  // with something at least as important. Lower priority numbers are more important; among equals
  // the oldest sound gives way.
  bool StartVoice(const AudioSource& source, AudioClip& clip, bool oneShot, float volumeScale);
  void StopVoices(const AudioSource& source, bool includeOneShots);
  void SetVoicesPaused(const AudioSource& source, bool paused);
  bool IsPlaying(const AudioSource& source) const;
  // The object is going away: nothing may keep using it.
  void ForgetSource(const AudioSource& source) { StopVoices(source, true); }
  void ForgetClip(const AudioClip& clip);
  void ForgetMixer(const AudioMixer& mixer);

  struct Voice {
    uint32_t alSource = 0;  // 0 without a device
    const AudioSource* owner = nullptr;  // null for a one-shot at a point
    OneShotSettings atPoint;             // the settings of a one-shot at a point
    Vector3 position{0.0f};              // and where it sounds
    AudioClip* clip = nullptr;
    bool oneShot = false;
    bool paused = false;
    float volumeScale = 1.0f;
    int priority = 0;
    double elapsed = 0;  // seconds into the clip
    uint64_t order = 0;  // start order, for giving way
    bool busy() const { return clip != nullptr; }
  };
  struct ListenerPose {
    Vector3 position{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
  };

  Voice* Acquire(int priority);
  void Begin(Voice& voice, AudioClip& clip);
  float PitchOf(const Voice& voice) const;
  void MakeVoices(bool withSources);
  void Release(Voice& voice);
  void Apply(Voice& voice, const ListenerPose& listener);
  static ListenerPose CurrentListener();

  AudioDevice _device;
  std::vector<Voice> _voices;
  uint64_t _nextOrder = 1;
  bool _initialized = false;

  static inline AudioSystem* _current = nullptr;
};

}  // namespace platform
