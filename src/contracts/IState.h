#pragma once

namespace fortfire {

// One state of a state machine: entered, updated once a frame while current, exited.
class IState {
 public:
  virtual ~IState() = default;
  virtual void Enter() = 0;
  virtual void Update() = 0;
  virtual void Exit() = 0;
};

}  // namespace fortfire
