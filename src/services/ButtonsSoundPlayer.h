#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform {
class Button;
template <class T> class Reflect;
}  // namespace platform

namespace fortfire {

class SoundPlayer;
class SoundSO;

// Gives every button below its object (inactive ones too) a click sound, played as a one-shot
// through the player on its own object, except the buttons listed as exceptions.
class ButtonsSoundPlayer : public platform::Behaviour {
 public:
  static void Describe(platform::Reflect<ButtonsSoundPlayer>& r);

  void Awake() override;

 private:
  bool IsException(const platform::Button* button) const;
  void PlayClick();

  SoundSO* _sound = nullptr;
  std::vector<platform::Ref<platform::Button>> _excaptionButtons;
  platform::Ref<SoundPlayer> _soundPlayer;
};

}  // namespace fortfire
