/*
 * Turns the two callbacks of the base Toggle into one switch of a pair of objects, each getting
 * the opposite state of the other. An object that is not set is skipped.
 */
#include "ui/ObjectToggle.h"

#include "platform/data/Reflect.h"

namespace fortfire {

PLATFORM_COMPONENT(ObjectToggle);

void ObjectToggle::Describe(platform::Reflect<ObjectToggle>& r) {
  r.Base<Toggle>();
  r.Field("_activeObject", &ObjectToggle::_activeObject);
  r.Field("_disabledObject", &ObjectToggle::_disabledObject);
}

void ObjectToggle::OnActive() { Show(true); }
void ObjectToggle::OnDisabled() { Show(false); }

void ObjectToggle::Show(bool active) {
  if (auto* o = _activeObject.Get()) o->SetActive(active);
  if (auto* o = _disabledObject.Get()) o->SetActive(!active);
}

}  // namespace fortfire
