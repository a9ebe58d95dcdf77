#pragma once
#include <string>
#include "control/FortressControllerStates.h"
#include "platform/core/Ref.h"

namespace platform { template <class T> class Reflect; }

namespace fortfire {

class ICurrentLevel;
class PlayerFortressController;

// The player's states: merging before the battle (idle on bonus boss levels), aiming on each
// turn (at a boss through the crosshair on bonus boss levels), idle in between.
class PlayerFortressControllerStates : public FortressControllerStates {
 public:
  static void Describe(platform::Reflect<PlayerFortressControllerStates>& r);

  void Awake() override;
  void SetStateAttack() override;
  void SetStateIdle() override;
  void SetStateReady() override;
  // The current state's name, for inspection.
  std::string StateName() const;

 protected:
  void InitializeStates() override;

 private:
  bool IsBonusBossLevel() const;

  platform::Ref<ICurrentLevel> _levelsManager;
  platform::Ref<PlayerFortressController> _fortressController;
};

}  // namespace fortfire
