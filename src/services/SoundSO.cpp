/*
 * Binds the fields of a sound asset to their data names and checks the clip once after loading.
 */
#include "services/SoundSO.h"

#include "platform/audio/AudioClipCache.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Reflect.h"
#include "platform/log/Log.h"

namespace fortfire {

PLATFORM_ASSET(SoundSO);

void SoundSO::Describe(platform::Reflect<SoundSO>& r) {
  r.Field("_soundName", &SoundSO::_soundName);
  r.Field("_clip", &SoundSO::_clip);
  r.Field("_volume", &SoundSO::_volume);
  r.Field("_pitch", &SoundSO::_pitch);
  r.Field("_priority", &SoundSO::_priority);
  r.Field("_loop", &SoundSO::_loop);
  r.Field("_isGlobal", &SoundSO::_isGlobal);
}

// This is the one report of a missing clip: SoundPlayer::CanPlay later refuses such a sound
// without a warning.
void SoundSO::OnLoaded() {
  if (!_clip)
    platform::Log::Warning("[Sound]: {0} has no _clip (for example \"sounds/hit\"); it plays nothing", assetPath());
}

}  // namespace fortfire
