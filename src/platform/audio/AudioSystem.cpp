/*
 * Plays sounds on a fixed pool of voices, each paired with an OpenAL source when there is a
 * device. A request goes through Acquire, which finds or frees a voice, then Begin, which applies
 * the settings and starts it. Update then runs once a frame to advance each voice's clock, release
 * finished ones and apply current settings to the rest. A voice is in use while it has a clip, and
 * one without an owner is a one-shot at a point. Loudness and distance fading are computed here,
 * leaving OpenAL to pan and mix.
 */
#include "platform/audio/AudioSystem.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/app/Engine.h"
#include "platform/app/EngineModule.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/routine/Time.h"

namespace platform {

// Late in the frame's systems: after everything that moves objects.
PLATFORM_ENGINE_MODULE(AudioSystem, 900);

AudioSystem::AudioSystem(Engine& engine) {
  if (engine.Options().headless)
    InitMuted();
  else
    Init(false);
}

bool AudioSystem::Init(bool headless, const std::string& deviceName) {
  // Makes a repeated Init start clean. The device must then open before the voices are made,
  // because its source limit sets their number.
  Shutdown();
  // Only takes effect before OpenAL's first use in the process, which is start-up.
  if (headless) setenv("ALSOFT_DRIVERS", "null", 0);
  _device.Open(deviceName);
  MakeVoices(_device.IsOpen());
  _initialized = true;
  _current = this;
  return _device.IsOpen();
}

void AudioSystem::InitMuted() {
  Shutdown();
  MakeVoices(false);
  _initialized = true;
  _current = this;
}

void AudioSystem::MakeVoices(bool withSources) {
  int count = MAX_VOICES;
  // A device with 16 sources gives 16 voices and one with 256 gives 32; without a device there are
  // always 32.
  if (withSources) count = std::min(count, _device.MaxSources());
  _voices.assign(static_cast<size_t>(std::max(count, 0)), Voice{});
  if (!withSources) return;
  // Clears any earlier error, so that the check after alGenSources sees only its own.
  alGetError();
  for (auto& v : _voices) {
    ALuint s = 0;
    alGenSources(1, &s);
    if (alGetError() != AL_NO_ERROR) break;
    v.alSource = s;
    // Panning only: positions are unit directions relative to the listener, gains our own.
    alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
    // AL_MAX_GAIN starts at 1 and would cap boosts from the mixer; 20 dB raises the ceiling to 10.
    alSourcef(s, AL_MAX_GAIN, AudioMixer::DecibelsToGain(AudioMixer::MAX_DB));
  }
  // A device that runs out of sources early gets fewer voices.
  auto firstMissing = std::find_if(_voices.begin(), _voices.end(), [](const Voice& v) { return v.alSource == 0; });
  _voices.erase(firstMissing, _voices.end());
}

void AudioSystem::Shutdown() {
  if (!_initialized) return;
  for (auto& v : _voices) {
    // Sources let go of their buffers and are deleted before the device closes, since they belong
    // to its context.
    if (v.busy()) Release(v);
    if (v.alSource) {
      ALuint s = v.alSource;
      alDeleteSources(1, &s);
    }
  }
  _voices.clear();
  _device.Close();
  _initialized = false;
  // Another system may have become current since, and it must stay so.
  if (_current == this) _current = nullptr;
}

int AudioSystem::PlayingVoiceCount() const {
  return static_cast<int>(
      std::count_if(_voices.begin(), _voices.end(), [](const Voice& v) { return v.busy() && !v.paused; }));
}

int AudioSystem::PlayingVoiceCount(const AudioClip& clip) const {
  // No busy() test is needed, as a free voice has a null clip and cannot match.
  return static_cast<int>(std::count_if(_voices.begin(), _voices.end(),
                                        [&](const Voice& v) { return v.clip == &clip && !v.paused; }));
}

// Returns a free voice if there is one, otherwise takes over the least important. With all voices
// at 128, a new sound at 128 replaces the oldest, while one at 200 gets null. The voice comes back
// reset either way, so callers set only what differs from the defaults.
AudioSystem::Voice* AudioSystem::Acquire(int priority) {
  Voice* weakest = nullptr;
  for (auto& v : _voices) {
    if (!v.busy()) return &v;
    if (!weakest || v.priority > weakest->priority ||
        (v.priority == weakest->priority && v.order < weakest->order))
      weakest = &v;
  }
  if (!weakest || weakest->priority < priority) return nullptr;
  Release(*weakest);
  return weakest;
}

void AudioSystem::Release(Voice& voice) {
  if (voice.alSource) {
    // Stop comes first because OpenAL refuses to change the buffer of a playing or paused source.
    alSourceStop(voice.alSource);
    alSourcei(voice.alSource, AL_BUFFER, 0);
  }
  // The OpenAL source belongs to the voice until Shutdown, so it is carried over the reset.
  const uint32_t alSource = voice.alSource;
  voice = Voice{};
  voice.alSource = alSource;
}

bool AudioSystem::StartVoice(const AudioSource& source, AudioClip& clip, bool oneShot, float volumeScale) {
  Voice* v = Acquire(source.priority());
  if (!v) return false;
  v->owner = &source;
  v->oneShot = oneShot;
  v->volumeScale = volumeScale;
  // Copied at the start: a later SetPriority does not change how easily this sound gives way.
  v->priority = source.priority();
  Begin(*v, clip);
  return true;
}

bool AudioSystem::PlayOneShotAt(AudioClip& clip, const Vector3& position, const OneShotSettings& settings) {
  OneShotSettings s = settings;
  // Callers fill these settings freely, whereas a source's values arrive already clamped by its
  // getters.
  s.volume = std::clamp(s.volume, 0.0f, 1.0f);
  s.pitch = std::clamp(s.pitch, 0.0f, 3.0f);
  s.spatialBlend = std::clamp(s.spatialBlend, 0.0f, 1.0f);
  s.minDistance = std::max(s.minDistance, 0.0f);
  s.maxDistance = std::max(s.maxDistance, 0.0f);
  s.priority = std::clamp(s.priority, 0, 256);
  Voice* v = Acquire(s.priority);
  if (!v) return false;
  v->atPoint = s;
  v->position = position;
  v->oneShot = true;
  v->priority = s.priority;
  Begin(*v, clip);
  return true;
}

// The caller must have set the owner, or the point settings and position, because Apply reads
// them. Apply runs before play so that the sound does not start with the gain and direction of the
// voice's last one.
void AudioSystem::Begin(Voice& v, AudioClip& clip) {
  v.clip = &clip;
  v.order = _nextOrder++;
  if (v.alSource) {
    alSourcei(v.alSource, AL_BUFFER, static_cast<ALint>(clip.BufferIn(_device)));
    alSourcef(v.alSource, AL_SEC_OFFSET, 0.0f);
  }
  Apply(v, CurrentListener());
  if (v.alSource) alSourcePlay(v.alSource);
}

int AudioSystem::PointOneShotCount() const {
  return static_cast<int>(
      std::count_if(_voices.begin(), _voices.end(), [](const Voice& v) { return v.busy() && !v.owner; }));
}

void AudioSystem::StopVoices(const AudioSource& source, bool includeOneShots) {
  // One-shots at points have a null owner, so they never match and cannot be stopped through a
  // source.
  for (auto& v : _voices)
    if (v.owner == &source && (includeOneShots || !v.oneShot)) Release(v);
}

void AudioSystem::SetVoicesPaused(const AudioSource& source, bool paused) {
  for (auto& v : _voices) {
    // Voices already in the wanted state are skipped, since alSourcePlay on a playing source would
    // restart it from the beginning.
    if (v.owner != &source || v.paused == paused) continue;
    v.paused = paused;
    if (v.alSource) paused ? alSourcePause(v.alSource) : alSourcePlay(v.alSource);
  }
}

bool AudioSystem::IsPlaying(const AudioSource& source) const {
  return std::any_of(_voices.begin(), _voices.end(), [&](const Voice& v) { return v.owner == &source && !v.paused; });
}

void AudioSystem::ForgetClip(const AudioClip& clip) {
  for (auto& v : _voices)
    if (v.clip == &clip) Release(v);
}

void AudioSystem::ForgetMixer(const AudioMixer& mixer) {
  // A point one-shot stores its group itself, while a source's voice asks the source for it each
  // time.
  for (auto& v : _voices)
    if (v.busy() && !v.owner && v.atPoint.mixerGroup && &v.atPoint.mixerGroup->audioMixer() == &mixer) Release(v);
}

// With min 1 and max 500, logarithmic fading gives 1/4 = 0.25 at distance 4 and stays at 1/500 =
// 0.002 beyond 500. Linear with min 10 and max 110 gives 0.5 at 60 and 0 from 110 on. A min above
// max is lowered to max, and a logarithmic min of 0 is silent at any distance above 0.
float AudioSystem::RolloffGain(AudioRolloffMode mode, float minDistance, float maxDistance, float distance) {
  const float farthest = std::max(maxDistance, 0.0f);
  const float closest = std::clamp(minDistance, 0.0f, farthest);
  if (distance <= closest) return 1.0f;
  const float d = std::min(distance, farthest);
  if (mode == AudioRolloffMode::Linear)
    return farthest > closest ? std::clamp((farthest - d) / (farthest - closest), 0.0f, 1.0f) : 0.0f;
  // Inverse distance, as sounds fall off in the open; it holds its level beyond max distance.
  return closest > 0.0f ? closest / d : 0.0f;
}

// Both the OpenAL pitch and the frame clock take their speed from here, which keeps them in step.
float AudioSystem::PitchOf(const Voice& v) const {
  return std::max(v.owner ? v.owner->pitch() : v.atPoint.pitch, 0.0f);
}

AudioSystem::ListenerPose AudioSystem::CurrentListener() {
  ListenerPose pose;
  if (const AudioListener* l = AudioListener::Active()) {
    pose.position = l->transform().position();
    pose.rotation = l->transform().rotation();
  }
  return pose;
}

void AudioSystem::Apply(Voice& v, const ListenerPose& listener) {
  // A source's settings as they are now, or those a one-shot at a point started with.
  const AudioSource* s = v.owner;
  const AudioMixerGroup* group = s ? s->outputAudioMixerGroup() : v.atPoint.mixerGroup;
  const bool mute = s && s->mute();
  float gain = mute ? 0.0f : (s ? s->volume() : v.atPoint.volume) * v.volumeScale * (group ? group->Gain() : 1.0f);
  const float blend = s ? s->spatialBlend() : v.atPoint.spatialBlend;
  const Vector3 position = s ? s->transform().position() : v.position;

  // Straight ahead for flat sounds; towards the source, blended by the spatial blend, otherwise.
  Vector3 direction(0.0f, 0.0f, 1.0f);
  if (blend > 0.0f) {
    // Turns the offset into the listener's own axes, because the OpenAL sources are set relative
    // to the listener. The rotation leaves the distance unchanged.
    const Vector3 local = glm::inverse(listener.rotation) * (position - listener.position);
    const float distance = glm::length(local);
    const float fade = s ? s->DistanceGain(distance)
                         : RolloffGain(v.atPoint.rolloffMode, v.atPoint.minDistance, v.atPoint.maxDistance, distance);
    // Blends between no fading and full fading: a fade of 0.2 at blend 0.5 gives 1 - 0.8 * 0.5 =
    // 0.6.
    gain *= 1.0f + (fade - 1.0f) * blend;
    // A sound at the listener has no direction, and dividing by its distance would give NaN, so it
    // stays straight ahead.
    if (distance > 1e-4f) {
      const Vector3 mixed = glm::mix(direction, local / distance, blend);
      // The mix can cancel out: a sound directly behind at blend 0.5 gives a zero vector, which
      // cannot be normalized. Unit length also matches OpenAL's default reference distance of 1,
      // so OpenAL adds no fading of its own.
      if (glm::length(mixed) > 1e-4f) direction = glm::normalize(mixed);
    }
  }
  if (!v.alSource) return;
  alSourcef(v.alSource, AL_GAIN, gain);
  alSourcef(v.alSource, AL_PITCH, PitchOf(v));
  // One-shots never loop, even on a looping source.
  alSourcei(v.alSource, AL_LOOPING, !v.oneShot && s && s->loop() ? AL_TRUE : AL_FALSE);
  // OpenAL looks down -z; the game looks down +z.
  alSource3f(v.alSource, AL_POSITION, direction.x, direction.y, -direction.z);
}

void AudioSystem::Update() {
  const float dt = Time::unscaledDeltaTime();
  const ListenerPose listener = CurrentListener();
  for (auto& v : _voices) {
    if (!v.busy()) continue;
    // A paused voice keeps its place in the clip but still gets Apply below, so it resumes with
    // current settings.
    if (!v.paused) {
      const double length = v.clip->length();
      // Pitch scales the clock: at pitch 2, a 0.016 s frame advances the clip by 0.032 s. At pitch
      // 0 it stands still and the voice stays in use.
      v.elapsed += static_cast<double>(dt) * PitchOf(v);
      const bool looping = !v.oneShot && v.owner && v.owner->loop();
      if (v.elapsed >= length) {
        // A clip without length is released even when looping, since fmod by zero would give NaN.
        if (!looping || length <= 0) {
          Release(v);
          continue;
        }
        // Keeps the overshoot, so a 2 s loop at 2.03 s continues from 0.03 s and does not drift.
        v.elapsed = std::fmod(v.elapsed, length);
      }
    }
    Apply(v, listener);
  }
}

}  // namespace platform
