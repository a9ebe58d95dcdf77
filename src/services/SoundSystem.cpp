/*
 * Carries the stored on/off flag of each mixer group over to that group's exposed volume
 * parameter. ActiveKey and VolumeName map a group to its settings key and its mixer parameter.
 * Awake only looks things up and warns, Start applies all the flags, and SetActive later updates a
 * single group.
 */
#include "services/SoundSystem.h"

#include <stdexcept>

#include "platform/audio/AudioMixer.h"
#include "platform/core/GameObject.h"
#include "platform/data/Reflect.h"
#include "platform/log/Log.h"
#include "platform/services/PlatformServices.h"
#include "services/SoundPlayer.h"

namespace fortfire {

PLATFORM_COMPONENT(SoundSystem);

namespace {
// Awake's check and RefreshAll walk this list, so a group left out would be neither checked nor
// set at start.
constexpr AudioMixerType kGroups[] = {AudioMixerType::Master, AudioMixerType::Effects, AudioMixerType::Music};
}

void SoundSystem::Describe(platform::Reflect<SoundSystem>& r) {
  r.Field("_masterMixer", &SoundSystem::_masterMixer);
  r.Property("MasterActive", &SoundSystem::MasterActive);
  r.Property("EffectsActive", &SoundSystem::EffectsActive);
  r.Property("MusicActive", &SoundSystem::MusicActive);
}

const char* SoundSystem::ActiveKey(AudioMixerType group) {
  switch (group) {
    case AudioMixerType::Master: return MASTER_ACTIVE_KEY;
    case AudioMixerType::Effects: return EFFECTS_ACTIVE_KEY;
    case AudioMixerType::Music: return MUSIC_ACTIVE_KEY;
  }
  // Reached only by a value outside the enum's named groups, since each of them returns above.
  throw std::invalid_argument("unknown mixer group");
}

const char* SoundSystem::VolumeName(AudioMixerType group) {
  switch (group) {
    case AudioMixerType::Master: return MASTER_VOLUME_NAME;
    case AudioMixerType::Effects: return EFFECTS_VOLUME_NAME;
    case AudioMixerType::Music: return MUSIC_VOLUME_NAME;
  }
  throw std::invalid_argument("unknown mixer group");
}

void SoundSystem::Awake() {
  _soundPlayer = GetComponent<SoundPlayer>();
  if (!_soundPlayer)
    platform::Log::Warning("[Sound System]: {0} has no Sound Player, global sounds play where they are asked for",
                           gameObject().Path());
  if (!_masterMixer) {
    platform::Log::Warning("[Sound System]: {0} has no _masterMixer (for example \"audio/Mixer\"); the sound "
                           "switches change nothing",
                           gameObject().Path());
    // The parameter check below needs the mixer, so it is skipped without one.
    return;
  }
  for (AudioMixerType group : kGroups)
    if (!_masterMixer->GetFloat(VolumeName(group)))
      platform::Log::Warning("[Sound System]: the mixer {0} exposes no parameter \"{1}\"; that switch changes nothing",
                             _masterMixer->assetPath(), VolumeName(group));
}

void SoundSystem::Start() { RefreshAll(); }

bool SoundSystem::IsActive(AudioMixerType group) const {
  return platform::Settings().GetInt(ActiveKey(group), TRUE_VALUE) == TRUE_VALUE;
}

// The flag is stored first because Refresh reads it back through IsActive; the other way round the
// mixer would get the old choice.
void SoundSystem::SetActive(AudioMixerType group, bool value) {
  platform::Settings().SetInt(ActiveKey(group), value ? TRUE_VALUE : FALSE_VALUE);
  Refresh(group);
}

// With a stored 0 for Music, "MusicVolume" is set to -80; with 1 or no stored value, to 0.
void SoundSystem::Refresh(AudioMixerType group) {
  if (!_masterMixer || !_masterMixer->GetFloat(VolumeName(group))) return;
  _masterMixer->SetFloat(VolumeName(group), IsActive(group) ? SOUND_ON_VOLUME : SOUND_OFF_VOLUME);
}

void SoundSystem::RefreshAll() {
  for (AudioMixerType group : kGroups) Refresh(group);
}

// Silent without a global player, unlike SoundPlayer::PlayOneShot, which then uses its own source.
void SoundSystem::PlayOneShot(const SoundSO* sound) {
  if (auto* player = _soundPlayer.Get()) player->PlayOneShot(sound);
}

}  // namespace fortfire
