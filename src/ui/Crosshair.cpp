/*
 * Registers the crosshair and describes it with nothing beyond its UIPanel base.
 */
#include "ui/Crosshair.h"

#include "platform/data/Reflect.h"

namespace fortfire {

PLATFORM_COMPONENT(Crosshair);

void Crosshair::Describe(platform::Reflect<Crosshair>& r) { r.Base<UIPanel>(); }

}  // namespace fortfire
