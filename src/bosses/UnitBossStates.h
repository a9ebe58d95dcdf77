#pragma once
#include "contracts/StatesController.h"
#include "platform/core/Ref.h"

namespace fortfire {

class UnitBoss;

// The unit boss's states: attacking on its turn, idle otherwise (and before the battle).
class UnitBossStates : public StatesController {
 public:
  void Awake() override;
  void SetStateAttack();
  void SetStateIdle();
  void SetStateReady() { SetStateIdle(); }
  bool IsAttackState() const;

 protected:
  void InitializeStates() override;

 private:
  platform::Ref<UnitBoss> _unitBoss;
};

}  // namespace fortfire
