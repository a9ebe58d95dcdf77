/*
 * Subscribes PlayClick to the buttons found below this object when it wakes, so a button added
 * later gets no click sound from here.
 */
#include "services/ButtonsSoundPlayer.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/data/Reflect.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "services/SoundPlayer.h"
#include "services/SoundSO.h"

namespace fortfire {

PLATFORM_COMPONENT(ButtonsSoundPlayer);

void ButtonsSoundPlayer::Describe(platform::Reflect<ButtonsSoundPlayer>& r) {
  r.Field("_sound", &ButtonsSoundPlayer::_sound);
  r.Field("_excaptionButtons", &ButtonsSoundPlayer::_excaptionButtons);
}

void ButtonsSoundPlayer::Awake() {
  _soundPlayer = GetComponent<SoundPlayer>();
  // A missing player only warns; the buttons are still subscribed, and PlayClick then does
  // nothing.
  if (!_soundPlayer)
    platform::Log::Warning("[Buttons Sound Player]: {0} has no Sound Player!", gameObject().Path());
  for (platform::Button* button : GetComponentsInChildren<platform::Button>(true)) {
    if (IsException(button)) continue;
    // Tied to this behaviour's life: a destroyed sound player leaves the buttons alone.
    button->onClick.Subscribe(*this, [this] { PlayClick(); });
  }
}

// Compares button identity, not names; with an empty list the answer is false and the button gets
// its sound.
bool ButtonsSoundPlayer::IsException(const platform::Button* button) const {
  return std::any_of(_excaptionButtons.begin(), _excaptionButtons.end(),
                     [button](const platform::Ref<platform::Button>& e) { return e.Get() == button; });
}

// The player is checked on each click, since Awake may have found none.
void ButtonsSoundPlayer::PlayClick() {
  if (_soundPlayer) _soundPlayer->PlayOneShot(_sound);
}

}  // namespace fortfire
