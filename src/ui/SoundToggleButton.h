#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "services/AudioMixerType.h"

namespace platform {
template <class T> class Reflect;
class Button;
}  // namespace platform

namespace fortfire {

class SoundSystem;
class Toggle;

// Switches one mixer group (all sound, effects or music) on and off and shows its state.
class SoundToggleButton : public platform::Behaviour {
 public:
  static void Describe(platform::Reflect<SoundToggleButton>& r);

  void Awake() override;
  void OnEnable() override;
  void OnClick();

 private:
  void Refresh();

  platform::Ref<platform::Button> _button;
  platform::Ref<Toggle> _toggle;
  AudioMixerType _changingMixer = AudioMixerType::Master;
  platform::Ref<SoundSystem> _soundSystem;
};

}  // namespace fortfire
