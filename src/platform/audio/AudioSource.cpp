/*
 * Holds the settings of a sound emitter and turns its calls into requests to the current audio
 * system. The system's voices point back to the source and read its settings while they sound, so
 * changes to volume, pitch or position reach sounds already playing. No playing state is kept
 * here; isPlaying asks the system. Detached one-shots are the exception: they take a copy of the
 * settings and no link to the source.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioClipCache.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"

namespace platform {

PLATFORM_COMPONENT(AudioSource);

void AudioSource::Describe(Reflect<AudioSource>& r) {
  r.Field("_clip", &AudioSource::_clip);
  r.Field("_outputAudioMixerGroup", &AudioSource::_outputAudioMixerGroup);
  r.Field("_volume", &AudioSource::_volume);
  r.Field("_pitch", &AudioSource::_pitch);
  r.Field("_priority", &AudioSource::_priority);
  r.Field("_loop", &AudioSource::_loop);
  r.Field("_mute", &AudioSource::_mute);
  r.Field("_playOnAwake", &AudioSource::_playOnAwake);
  r.Field("_spatialBlend", &AudioSource::_spatialBlend);
  r.Field("_minDistance", &AudioSource::_minDistance);
  r.Field("_maxDistance", &AudioSource::_maxDistance);
  r.Field("_rolloffMode", &AudioSource::_rolloffMode);
  r.Property("isPlaying", &AudioSource::isPlaying);
}

AudioSource::~AudioSource() {
  // Voices keep a raw pointer to their source, so they must be released before it is gone.
  if (auto* system = AudioSystem::Current()) system->ForgetSource(*this);
}

// The setters clamp what they store. Loaded data goes straight to the fields through Describe, so
// the getters clamp again.
void AudioSource::SetVolume(float v) { _volume = std::clamp(v, 0.0f, 1.0f); }
void AudioSource::SetPitch(float p) { _pitch = std::clamp(p, 0.0f, 3.0f); }
void AudioSource::SetPriority(int p) { _priority = std::clamp(p, HIGHEST_PRIORITY, LOWEST_PRIORITY); }
void AudioSource::SetSpatialBlend(float v) { _spatialBlend = std::clamp(v, 0.0f, 1.0f); }
void AudioSource::SetMinDistance(float d) { _minDistance = std::max(d, 0.0f); }
void AudioSource::SetMaxDistance(float d) { _maxDistance = std::max(d, 0.0f); }

void AudioSource::Play() {
  if (!isActiveAndEnabled()) return;
  auto* system = AudioSystem::Current();
  if (!system) return;
  // False spares the one-shots. Stopping comes first, so the old main clip's voice is free for the
  // new one, and it happens even when no clip is set.
  system->StopVoices(*this, false);
  if (_clip) system->StartVoice(*this, *_clip, false, 1.0f);
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
  if (!clip || !isActiveAndEnabled()) return;
  // The scale has no upper limit here; a negative one becomes 0, which still takes a voice.
  if (auto* system = AudioSystem::Current()) system->StartVoice(*this, *clip, true, std::max(volumeScale, 0.0f));
}

void AudioSource::PlayOneShotDetached(AudioClip* clip, float volumeScale) {
  // The copied settings have no mute flag, so a muted source must be turned away here.
  if (!clip || !isActiveAndEnabled() || mute()) return;
  auto* system = AudioSystem::Current();
  if (!system) return;
  OneShotSettings s;
  // The product is clamped when the sound starts: volume 0.5 with scale 3 gives 1.5 and plays at
  // 1.
  s.volume = volume() * std::max(volumeScale, 0.0f);
  s.pitch = pitch();
  s.mixerGroup = _outputAudioMixerGroup;
  s.spatialBlend = spatialBlend();
  s.minDistance = minDistance();
  s.maxDistance = maxDistance();
  s.rolloffMode = _rolloffMode;
  s.priority = priority();
  system->PlayOneShotAt(*clip, transform().position(), s);
}

void AudioSource::Stop() {
  if (auto* system = AudioSystem::Current()) system->StopVoices(*this, true);
}

void AudioSource::Pause() {
  if (auto* system = AudioSystem::Current()) system->SetVoicesPaused(*this, true);
}

void AudioSource::UnPause() {
  if (auto* system = AudioSystem::Current()) system->SetVoicesPaused(*this, false);
}

bool AudioSource::isPlaying() const {
  auto* system = AudioSystem::Current();
  return system && system->IsPlaying(*this);
}

float AudioSource::DistanceGain(float distance) const {
  return AudioSystem::RolloffGain(_rolloffMode, minDistance(), maxDistance(), distance);
}

void AudioSource::OnEnable() {
  if (_playOnAwake && _clip) Play();
}

// Ends one-shots as well as the main clip; detached ones have no owner and play on.
void AudioSource::OnDisable() { Stop(); }

}  // namespace platform
