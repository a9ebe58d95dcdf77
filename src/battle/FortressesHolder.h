#pragma once
#include <vector>

#include "platform/core/Ref.h"

namespace fortfire {

class Fortress;

// The fortresses of the level being played, registered by the level's installers as the level
// loads and read by the battle flows from their first frame on.
class FortressesHolder {
 public:
  fortfire::Fortress* PlayerFortress() const { return _playerFortress.Get(); }
  void SetPlayerFortress(fortfire::Fortress* fortress);
  fortfire::Fortress* EnemyFortress() const { return _enemyFortress.Get(); }
  void SetEnemyFortress(fortfire::Fortress* fortress);

  // Allied fortresses of a bonus boss level, in registration order; destroyed ones are left out.
  std::vector<fortfire::Fortress*> BossFightFortresses() const;
  void TryAddBossFightFortress(fortfire::Fortress* fortress);
  void TryRemoveBossFightFortress(fortfire::Fortress* fortress);

 private:
  platform::Ref<fortfire::Fortress> _playerFortress;
  platform::Ref<fortfire::Fortress> _enemyFortress;
  std::vector<platform::Ref<fortfire::Fortress>> _bossFightFortresses;
};

}  // namespace fortfire
