/*
 * Runs a behaviour's hooks in order and ties its routines to its life. Flags record which hooks
 * have run, so that enabling, activation and destruction can each ask for a hook without repeating
 * it. Routines, asynchronous methods and invokes are all held by the engine's scheduler with this
 * behaviour as owner, in groups that can be stopped separately.
 */
#include "platform/core/Behaviour.h"

#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"

namespace platform {

Behaviour::~Behaviour() {
  auto* e = Engine::Current();
  if (!e) return;
  // Normally RunDestroy has stopped everything already; a behaviour dropped before it went live
  // must not leave a routine to be resumed into freed memory.
  if (!_destroyed) e->Routines().StopAllOf(this);
  if (_registered) e->UnregisterBehaviour(this);
}

bool Behaviour::isActiveAndEnabled() const { return _enabled && gameObject().activeInHierarchy(); }

void Behaviour::SetEnabled(bool value) {
  if (_enabled == value) return;
  _enabled = value;
  // Unless the object is live and active only the flag changes; the hooks wait until activation
  // reaches this behaviour.
  if (!gameObject().IsLive() || !gameObject().activeInHierarchy() || _destroyed) return;
  if (value) {
    if (!_awake) RunAwake();
    if (!_enabledCalled) RunEnable();
  } else if (_enabledCalled) {
    // Only OnDisable runs: routines go on, unlike when the object is deactivated.
    RunDisable();
  }
}

void Behaviour::RunAwake() {
  if (_awake) return;
  _awake = true;
  Awake();
}

void Behaviour::RunEnable() {
  // Set before the hook, so an OnEnable that disables this behaviour again still gets its
  // OnDisable.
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
  // Set after OnDisable but before the stop: locals destroyed by the stop can no longer start
  // routines or invokes here.
  _destroyed = true;
  // Routines, asynchronous methods and invokes all go now, while this behaviour is still there
  // for the destructors of their locals.
  if (auto* e = Engine::Current()) e->Routines().StopAllOf(this);
  if (_awake) OnDestroy();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  if (_destroyed || !gameObject().activeInHierarchy()) return {};
  return Engine::Get().Routines().Start(std::move(routine), LifeToken(), this);
}

RoutineHandle Behaviour::StartAsync(Routine routine) {
  if (_destroyed || IsDestroyRequested()) return {};
  return Engine::Get().Routines().Start(std::move(routine), LifeToken(), this, RoutineGroup::Async);
}

void Behaviour::StopRoutine(RoutineHandle handle) {
  if (auto* e = Engine::Current()) e->Routines().Stop(handle);
}

void Behaviour::StopAllRoutines() {
  if (auto* e = Engine::Current()) e->Routines().StopAllOf(this, RoutineGroup::Routines);
}

namespace {
// Parameters are taken by value, so the coroutine frame owns fn until the wait is over.
Routine InvokeAfter(std::function<void()> fn, float seconds) {
  co_await WaitForSeconds(seconds);
  fn();
}
}  // namespace

void Behaviour::Invoke(std::function<void()> fn, float seconds) {
  if (_destroyed) return;
  Engine::Get().Routines().Start(InvokeAfter(std::move(fn), seconds), LifeToken(), this, RoutineGroup::Invokes);
}

void Behaviour::CancelInvokes() {
  if (auto* e = Engine::Current()) e->Routines().StopAllOf(this, RoutineGroup::Invokes);
}

}  // namespace platform
