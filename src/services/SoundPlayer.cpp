/*
 * Turns sound definitions into calls on one AudioSource that Awake creates and sets up. The play
 * methods pass through CanPlay, then copy the definition's settings to the source, then start the
 * clip. One-shots may first be redirected to the sound system's global player; Play never is.
 */
#include "services/SoundPlayer.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/data/Reflect.h"
#include "platform/log/Log.h"
#include "services/SoundSO.h"
#include "services/SoundSystem.h"

namespace fortfire {

PLATFORM_COMPONENT(SoundPlayer);

void SoundPlayer::Describe(platform::Reflect<SoundPlayer>& r) {
  r.Field("_mixerGroup", &SoundPlayer::_mixerGroup);
  r.Field("_isGlobal", &SoundPlayer::_isGlobal);
  r.Field("_3d", &SoundPlayer::_3d);
  r.Field("_soundDistance", &SoundPlayer::_soundDistance);
  r.Inject(&SoundPlayer::_soundSystem);
}

void SoundPlayer::Awake() {
  auto& source = gameObject().AddComponent<platform::AudioSource>();
  // The source only sounds when a definition is played through this player.
  source.SetPlayOnAwake(false);
  source.SetOutputAudioMixerGroup(_mixerGroup);
  source.SetMaxDistance(_soundDistance);
  source.SetSpatialBlend(_3d);
  source.SetRolloffMode(platform::AudioRolloffMode::Linear);
  _source = &source;
}

// The source and the definition are tested before the last line uses them. Those two cases warn,
// while a missing clip or an inactive source is refused silently.
bool SoundPlayer::CanPlay(const SoundSO* sound) const {
  if (!_source) {
    platform::Log::Warning("[Sound Player]: {0} has no Audio Source!", gameObject().name());
    return false;
  }
  if (!sound) {
    platform::Log::Warning("[Sound Player]: {0} is null!", gameObject().name());
    return false;
  }
  // A definition without a clip was reported when it loaded; it plays nothing and leaves
  // whatever this source is playing alone.
  return sound->Clip() && _source->isActiveAndEnabled();
}

// All sounds of this player share the source, so these values are set before each one; otherwise a
// sound would inherit the pitch of the one before it.
void SoundPlayer::ApplyCommonSettings(const SoundSO& sound) {
  _source->SetVolume(sound.Volume());
  _source->SetPitch(sound.Pitch());
  _source->SetPriority(sound.Priority());
}

void SoundPlayer::Play(const SoundSO* sound) {
  if (!CanPlay(sound)) return;
  ApplyCommonSettings(*sound);
  _source->SetClip(sound->Clip());
  _source->SetLoop(sound->Loop());
  _source->Play();
}

// Without a sound system or a global player, a global sound falls through and plays on this
// source. A null sound also falls through, so that CanPlay warns about it.
void SoundPlayer::PlayOneShot(const SoundSO* sound) {
  if (sound && sound->IsGlobal() && !_isGlobal && _soundSystem) {
    // Handed over once: the global player plays it here, whatever its own flag says.
    if (SoundPlayer* global = _soundSystem->GlobalPlayer(); global && global != this) {
      global->PlayOneShotHere(sound);
      return;
    }
  }
  PlayOneShotHere(sound);
}

void SoundPlayer::PlayOneShotHere(const SoundSO* sound) {
  if (!CanPlay(sound)) return;
  ApplyCommonSettings(*sound);
  _source->PlayOneShot(sound->Clip());
}

void SoundPlayer::PlayOneShotDetached(const SoundSO* sound) {
  // Global sounds take the ordinary one-shot path, as they are not tied to this player's place.
  if (sound && sound->IsGlobal() && !_isGlobal) {
    PlayOneShot(sound);
    return;
  }
  if (!CanPlay(sound)) return;
  ApplyCommonSettings(*sound);
  _source->PlayOneShotDetached(sound->Clip());
}

void SoundPlayer::Stop() {
  if (_source) _source->Stop();
}

}  // namespace fortfire
