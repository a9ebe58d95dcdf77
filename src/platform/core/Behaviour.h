#pragma once
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/routine/Routine.h"

namespace platform {

class Collision;

// A component with an enable flag and the engine's hooks. Disabled behaviours and inactive
// objects get no per-frame calls.
class Behaviour : public Component {
 public:
  ~Behaviour() override;

  bool enabled() const { return _enabled; }
  void SetEnabled(bool value);
  bool isActiveAndEnabled() const;

  // Hooks, empty by default.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Touches, delivered after the physics step: the first step two colliders touch, every step
  // they go on touching, and the step they part (or one is disabled or deactivated).
  virtual void OnCollisionEnter(const Collision& collision) {}
  virtual void OnCollisionStay(const Collision& collision) {}
  virtual void OnCollisionExit(const Collision& collision) {}
  // The same for an object and another collider marked as a trigger; `other` is the collider.
  virtual void OnTriggerEnter(Component& other) {}
  virtual void OnTriggerStay(Component& other) {}
  virtual void OnTriggerExit(Component& other) {}

  // Routines owned by this behaviour: they stop when it is destroyed or its object deactivated.
  RoutineHandle StartRoutine(Routine routine);
  // An asynchronous method of this behaviour: it survives its object's deactivation but ends
  // when the behaviour is destroyed (so also when its scene unloads), as it uses `this`.
  RoutineHandle StartAsync(Routine routine);
  // Stops one routine or asynchronous method of this behaviour.
  void StopRoutine(RoutineHandle handle);
  // Stops the routines started with StartRoutine (not the asynchronous methods or invokes).
  void StopAllRoutines();

  // One-shot timed calls on the game clock.
  void Invoke(std::function<void()> fn, float seconds);
  void CancelInvokes();


 private:
  friend class GameObject;
  friend class Engine;
  bool IsAwake() const { return _awake; }
  bool IsStarted() const { return _started; }
  void RunAwake();
  void RunEnable();
  void RunDisable();
  void RunDestroy();
  void RunStart();

  bool _enabled = true;
  bool _awake = false;
  bool _enabledCalled = false;  // OnEnable ran and OnDisable not yet
  bool _started = false;
  bool _destroyed = false;
  bool _registered = false;
  size_t _engineSlot = 0;  // index in the engine's list of behaviours
};

}  // namespace platform
