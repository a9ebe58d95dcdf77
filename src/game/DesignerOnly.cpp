/*
 * Switches its object off on Awake unless the engine runs with the designerTools option; the
 * object is deactivated, not destroyed.
 */
#include "game/DesignerOnly.h"

#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/data/Reflect.h"

namespace fortfire {

PLATFORM_COMPONENT(DesignerOnly);

void DesignerOnly::Describe(platform::Reflect<DesignerOnly>&) {}

void DesignerOnly::Awake() {
  if (!platform::Engine::Get().Options().designerTools) gameObject().SetActive(false);
}

}  // namespace fortfire
