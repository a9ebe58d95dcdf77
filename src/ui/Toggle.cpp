/*
 * Stores the new state first, then runs the subclass's hook and raises the matching event last, so
 * listeners see an updated display.
 */
#include "ui/Toggle.h"

#include "platform/data/Reflect.h"

namespace fortfire {

void Toggle::Describe(platform::Reflect<Toggle>& r) { r.Property("Active", &Toggle::Active); }

void Toggle::SetActive(bool value) {
  _active = value;
  if (value) {
    OnActive();
    OnActiveEvent.Raise();
  } else {
    OnDisabled();
    OnDisabledEvent.Raise();
  }
}

}  // namespace fortfire
