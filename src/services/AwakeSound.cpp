/*
 * Finds the SoundPlayer beside it in Awake and plays `_sound` through it in Start.
 */
#include "services/AwakeSound.h"

#include "platform/core/GameObject.h"
#include "platform/data/Reflect.h"
#include "platform/log/Log.h"
#include "services/SoundPlayer.h"
#include "services/SoundSO.h"

namespace fortfire {

PLATFORM_COMPONENT(AwakeSound);

void AwakeSound::Describe(platform::Reflect<AwakeSound>& r) { r.Field("_sound", &AwakeSound::_sound); }

void AwakeSound::Awake() { _soundPlayer = GetComponent<SoundPlayer>(); }

// SoundPlayer creates its source in its own Awake and only warns without one, hence the wait until
// Start.
void AwakeSound::Start() {
  if (!_soundPlayer) {
    platform::Log::Warning("[Awake Sound]: {0} has no Sound Player!", gameObject().Path());
    return;
  }
  _soundPlayer->Play(_sound);
}

}  // namespace fortfire
