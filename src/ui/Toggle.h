#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"
#include "contracts/IToggle.h"

namespace platform { template <class T> class Reflect; }

namespace fortfire {

// An on-screen two-state switch. Every assignment shows its state again and raises its event,
// also when the value does not change; nothing assigns it on creation.
class Toggle : public platform::Behaviour, public IToggle {
 public:
  static void Describe(platform::Reflect<Toggle>& r);

  platform::Event<> OnActiveEvent;
  platform::Event<> OnDisabledEvent;

  bool Active() const override { return _active; }
  void SetActive(bool value) override;

 protected:
  virtual void OnActive() = 0;
  virtual void OnDisabled() = 0;

 private:
  bool _active = false;
};

}  // namespace fortfire
