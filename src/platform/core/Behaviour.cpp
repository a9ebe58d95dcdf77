#include "platform/core/Behaviour.h"

#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"

namespace platform {

Behaviour::~Behaviour() {
  if (_registered) {
    if (auto* e = Engine::Current()) e->UnregisterBehaviour(this);
  }
}

bool Behaviour::isActiveAndEnabled() const { return _enabled && gameObject().activeInHierarchy(); }

void Behaviour::SetEnabled(bool value) {
  if (_enabled == value) return;
  _enabled = value;
  if (!gameObject().IsLive() || !gameObject().activeInHierarchy() || _destroyed) return;
  if (value) {
    if (!_awake) RunAwake();
    if (!_enabledCalled) RunEnable();
  } else if (_enabledCalled) {
    RunDisable();
  }
}

void Behaviour::RunAwake() {
  if (_awake) return;
  _awake = true;
  Awake();
}

void Behaviour::RunEnable() {
  _enabledCalled = true;
  if (!_registered) {
    Engine::Get().RegisterBehaviour(this);
    _registered = true;
  }
  OnEnable();
}

void Behaviour::RunDisable() {
  _enabledCalled = false;
  OnDisable();
}

void Behaviour::RunStart() {
  if (_started) return;
  _started = true;
  Start();
}

void Behaviour::RunDestroy() {
  if (_destroyed) return;
  if (_enabledCalled) RunDisable();
  _destroyed = true;
  StopAllRoutines();
  if (_awake) OnDestroy();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  if (_destroyed || !gameObject().activeInHierarchy()) return {};
  return Engine::Get().Routines().Start(std::move(routine), LifeToken(), this);
}

void Behaviour::StopRoutine(RoutineHandle handle) { Engine::Get().Routines().Stop(handle); }

void Behaviour::StopAllRoutines() {
  if (auto* e = Engine::Current()) e->Routines().StopAllOf(this);
}

namespace {
Routine InvokeAfter(std::function<void()> fn, float seconds) {
  co_await WaitForSeconds(seconds);
  fn();
}
}  // namespace

void Behaviour::Invoke(std::function<void()> fn, float seconds) {
  if (_destroyed) return;
  // Invokes are their own owner tag so CancelInvokes leaves the other routines running.
  Engine::Get().Routines().Start(InvokeAfter(std::move(fn), seconds), LifeToken(),
                                 reinterpret_cast<const char*>(this) + 1);
}

void Behaviour::CancelInvokes() {
  if (auto* e = Engine::Current()) e->Routines().StopAllOf(reinterpret_cast<const char*>(this) + 1);
}

}  // namespace platform
