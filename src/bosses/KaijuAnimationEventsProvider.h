#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform {
class Container;
template <class T> class Reflect;
}  // namespace platform

namespace fortfire {

class Kaiju;

// Sits beside the monster's animator and turns its clips' events into the monster's blows,
// pick-ups and throws and the camera's shakes on its steps and falls.
class KaijuAnimationEventsProvider : public platform::Behaviour {
 public:
  static void Describe(platform::Reflect<KaijuAnimationEventsProvider>& r);

  void Awake() override;

  void OnHit();
  void OnLeftStep() { ShakeMedium(); }
  void OnRightStep() { ShakeMedium(); }
  void OnStep() { ShakeMedium(); }
  void OnFall();
  void PickUp();
  void Throw();

 private:
  void ShakeMedium();

  platform::Ref<Kaiju> _boss;
  platform::Container* _container = nullptr;
};

}  // namespace fortfire
