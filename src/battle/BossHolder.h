#pragma once
#include "contracts/IPlayingCharacter.h"
#include "platform/core/Ref.h"

namespace fortfire {

// The boss of the level being played, registered by the level's boss installer. The boss is
// held as the battle side it plays; its health comes from its own object.
class BossHolder {
 public:
  IPlayingCharacter* Boss() const { return _boss.Get(); }
  void SetBoss(IPlayingCharacter* boss) { _boss.Reset(boss); }

 private:
  platform::Ref<IPlayingCharacter> _boss;
};

}  // namespace fortfire
