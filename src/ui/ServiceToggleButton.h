#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "contracts/IToggle.h"

namespace platform { template <class T> class Reflect; }

namespace fortfire {

// A screen button that switches an on/off service (vibration, the aiming aid) and shows the
// service's state on the toggle of its own object, if it has one.
class ServiceToggleButton : public platform::Behaviour {
 public:
  static void Describe(platform::Reflect<ServiceToggleButton>& r);

  void Awake() override;
  void OnEnable() override;
  // Bound to the screen button: flips the service, then shows its state.
  void OnClick();

 protected:
  // The service this button switches (null while it is not there).
  virtual IToggle* TogglingService() const = 0;

 private:
  void Refresh();
  IToggle* UiToggle() const;

  // The toggle found on this object on creation (kept as its component, so that it reads as
  // gone if the component is removed).
  platform::Ref<platform::Component> _uiToggle;
};

}  // namespace fortfire
