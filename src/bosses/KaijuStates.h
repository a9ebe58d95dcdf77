#pragma once
#include "contracts/IState.h"

namespace fortfire {

class Kaiju;

// The monster's states. Each holds the monster; the timed parts run on it and end with the state.

// Walks the laid path to the chosen tower until within reach, then attacks it.
class KaijuStateMoveToTower : public IState {
 public:
  explicit KaijuStateMoveToTower(Kaiju& kaiju) : _kaiju(kaiju) {}
  void Enter() override;
  void Update() override;
  void Exit() override;

 private:
  Kaiju& _kaiju;
};

// Faces the tower and strikes it at the monster's rhythm until it falls, then goes for the next.
class KaijuStateAttack : public IState {
 public:
  explicit KaijuStateAttack(Kaiju& kaiju) : _kaiju(kaiju) {}
  void Enter() override;
  void Update() override;
  void Exit() override;

 private:
  Kaiju& _kaiju;
};

// The monster's turn: a pause, then the throw.
class KaijuStateFarAttack : public IState {
 public:
  explicit KaijuStateFarAttack(Kaiju& kaiju) : _kaiju(kaiju) {}
  void Enter() override;
  void Update() override;
  void Exit() override;

 private:
  Kaiju& _kaiju;
};

// Fallen: a ragdoll.
class KaijuStateDead : public IState {
 public:
  explicit KaijuStateDead(Kaiju& kaiju) : _kaiju(kaiju) {}
  void Enter() override;
  void Update() override {}
  void Exit() override {}

 private:
  Kaiju& _kaiju;
};

}  // namespace fortfire
