/*
 * Switches the chosen mixer group through the sound system and mirrors its state on a linked
 * toggle, after each click and on enabling.
 */
#include "ui/SoundToggleButton.h"

#include "platform/data/Reflect.h"
#include "platform/ui/Button.h"
#include "services/SoundSystem.h"
#include "ui/Toggle.h"

namespace fortfire {

PLATFORM_COMPONENT(SoundToggleButton);

void SoundToggleButton::Describe(platform::Reflect<SoundToggleButton>& r) {
  r.Field("_button", &SoundToggleButton::_button);
  r.Field("_toggle", &SoundToggleButton::_toggle);
  r.Field("_changingMixer", &SoundToggleButton::_changingMixer);
  r.Inject(&SoundToggleButton::_soundSystem, "_soundSystem");
}

void SoundToggleButton::Awake() {
  // The click is bound in code here; Describe registers no handler for it.
  if (auto* button = _button.Get()) button->onClick.Subscribe(this, &SoundToggleButton::OnClick);
}

void SoundToggleButton::OnEnable() { Refresh(); }

void SoundToggleButton::OnClick() {
  // The new state is the opposite of the sound system's current one, so no copy is kept here.
  _soundSystem->SetActive(_changingMixer, !_soundSystem->IsActive(_changingMixer));
  Refresh();
}

void SoundToggleButton::Refresh() {
  if (auto* toggle = _toggle.Get()) toggle->SetActive(_soundSystem->IsActive(_changingMixer));
}

}  // namespace fortfire
