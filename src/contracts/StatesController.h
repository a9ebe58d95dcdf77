#pragma once
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>

#include "contracts/IState.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TypeName.h"

namespace fortfire {

// The one state-machine base: a table of states keyed by their type, the current one run every
// frame. Subclasses register their states in InitializeStates.
class StatesController : public platform::Behaviour {
 public:
  void Awake() override;
  void Update() override;

  // Exits the current state and runs none.
  void ResetState();
  IState* CurrentState() const { return _currentState; }

 protected:
  virtual void InitializeStates() = 0;

  // Exits the current state (if any), then enters the new one, even when it is the same.
  void SetState(IState* newState);

  template <class T> void AddState(std::unique_ptr<T> state) {
    _states[std::type_index(typeid(T))] = std::move(state);
  }
  template <class T> T* GetState() const {
    auto it = _states.find(std::type_index(typeid(T)));
    if (it == _states.end())
      throw std::logic_error("state " + platform::TypeNameOf<T>() + " was never registered");
    return static_cast<T*>(it->second.get());
  }
  template <class T> void SetState() { SetState(GetState<T>()); }

  std::unordered_map<std::type_index, std::unique_ptr<IState>> _states;

 private:
  IState* _currentState = nullptr;
};

}  // namespace fortfire
