#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform { template <class T> class Reflect; }

namespace fortfire {

class Kaiju;
class SoundPlayer;
class SoundSO;

// The monster's voice: it answers the same clip events as the monster (steps, blows, the
// landing roar, the throw) and cries out as it falls.
class KaijuSounds : public platform::Behaviour {
 public:
  static void Describe(platform::Reflect<KaijuSounds>& r);

  void Awake() override;

  void OnStep() { Play(_stepSound); }
  void OnHit() { Play(_blowSound); }
  void OnFall() { Play(_roarSound); }
  void Throw() { Play(_throwSound); }

 private:
  void Play(const SoundSO* sound) const;

  SoundSO* _roarSound = nullptr;
  SoundSO* _stepSound = nullptr;
  SoundSO* _blowSound = nullptr;
  SoundSO* _throwSound = nullptr;
  SoundSO* _fallSound = nullptr;
  platform::Ref<SoundPlayer> _soundPlayer;
};

}  // namespace fortfire
