/*
 * Breaks scenery through the EnvironmentDestroyer on the same object, found in Awake after the
 * base class has run its own Awake.
 */
#include "damage/SimpleDamagableEnvironment.h"

#include "damage/EnvironmentDestroyer.h"
#include "platform/data/Reflect.h"

namespace fortfire {

PLATFORM_COMPONENT(SimpleDamagableEnvironment);

void SimpleDamagableEnvironment::Describe(platform::Reflect<SimpleDamagableEnvironment>& r) {
  r.Base<DamagableEnvironment>();
}

void SimpleDamagableEnvironment::Awake() {
  DamagableEnvironment::Awake();
  _destroyer = GetComponent<EnvironmentDestroyer>();
}

void SimpleDamagableEnvironment::Destroy() {
  if (Destroyed()) return;
  if (auto* destroyer = _destroyer.Get()) destroyer->TryDestroy();
  // Marked even without a destroyer, so Destroy acts once.
  SetDestroyed(true);
}

}  // namespace fortfire
