#pragma once
#include <vector>

#include "contracts/Cooldown.h"
#include "fortress/Muzzle.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace platform { template <class T> class Reflect; }

namespace fortfire {

class SoundPlayer;
class SoundSO;

// A unit's gun: its muzzles fire the volley of the same index, and its shot sound is held back
// by a cooldown so a quick volley is not a wall of noise.
class Weapon : public platform::Behaviour {
 public:
  static void Describe(platform::Reflect<Weapon>& r);

  void Awake() override;

  const std::vector<Muzzle>& Muzzles() const { return _muzzles; }
  void PlayShootFX(bool playSound);
  platform::Vector3 Direction() const;
  // The zero vector is ignored.
  void SetDirection(const platform::Vector3& direction);

 private:
  std::vector<Muzzle> _muzzles;
  SoundSO* _shootSound = nullptr;
  Cooldown _shootSoundCooldown;
  platform::Ref<SoundPlayer> _soundPlayer;
};

}  // namespace fortfire
