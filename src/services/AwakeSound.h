#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform { template <class T> class Reflect; }

namespace fortfire {

class SoundPlayer;
class SoundSO;

// Starts a sound through the player on its own object when the scene starts; a looping
// definition keeps going (music, ambience).
class AwakeSound : public platform::Behaviour {
 public:
  static void Describe(platform::Reflect<AwakeSound>& r);

  void Awake() override;
  void Start() override;

 private:
  SoundSO* _sound = nullptr;
  platform::Ref<SoundPlayer> _soundPlayer;
};

}  // namespace fortfire
