#pragma once

namespace platform {

// Components of a pooled object that want to know when it goes out and comes back: a projectile
// resets its flight when taken, an effect stops its particles when returned. Every implementing
// component of the instance and its children is called, active or not.
class IPoolable {
 public:
  virtual ~IPoolable() = default;
  // After the instance is placed and activated.
  virtual void OnTakenFromPool() {}
  // Before the instance is deactivated and put away.
  virtual void OnReturnedToPool() {}
};

}  // namespace platform
