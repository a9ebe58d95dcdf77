#pragma once
#include "control/FortressControllerStates.h"
#include "platform/core/Ref.h"

namespace platform { template <class T> class Reflect; }

namespace fortfire {

class AIFortressController;

// The enemy's states: attacking on its turn, idle otherwise (also before the battle).
class AIFortressControllerStates : public FortressControllerStates {
 public:
  static void Describe(platform::Reflect<AIFortressControllerStates>& r);

  void Awake() override;
  void SetStateAttack() override;
  void SetStateIdle() override;
  void SetStateReady() override { SetStateIdle(); }

 protected:
  void InitializeStates() override;

 private:
  platform::Ref<AIFortressController> _fortressController;
};

}  // namespace fortfire
