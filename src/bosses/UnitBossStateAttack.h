#pragma once
#include "contracts/IState.h"

namespace fortfire {

class UnitBoss;

// The unit boss's turn: aim, pause and fire; on leaving, the aim swings back to rest once the
// shooting is over.
class UnitBossStateAttack : public IState {
 public:
  explicit UnitBossStateAttack(UnitBoss& unitBoss) : _unitBoss(unitBoss) {}
  void Enter() override;
  void Update() override {}
  void Exit() override;

 private:
  UnitBoss& _unitBoss;
};

}  // namespace fortfire
