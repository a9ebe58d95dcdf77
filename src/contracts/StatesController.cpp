/*
 * Runs one registered state at a time: a switch calls Exit before the pointer moves and Enter
 * after it, so each state is current during its own calls.
 */
#include "contracts/StatesController.h"

namespace fortfire {

void StatesController::Awake() {
  _states.clear();
  InitializeStates();
}

void StatesController::Update() {
  if (_currentState) _currentState->Update();
}

void StatesController::SetState(IState* newState) {
  if (_currentState) _currentState->Exit();
  _currentState = newState;
  if (_currentState) _currentState->Enter();
}

void StatesController::ResetState() {
  if (_currentState) _currentState->Exit();
  _currentState = nullptr;
}

}  // namespace fortfire
