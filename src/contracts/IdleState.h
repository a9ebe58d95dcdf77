#pragma once
#include "contracts/IState.h"

namespace fortfire {

// The state in which nothing happens.
class IdleState : public IState {
 public:
  void Enter() override {}
  void Update() override {}
  void Exit() override {}
};

}  // namespace fortfire
