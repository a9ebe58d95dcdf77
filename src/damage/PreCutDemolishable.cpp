/*
 * Forwards Demolish to the EnvironmentDestroyer on the same object, looked up once in Awake.
 * Without one, Awake logs a warning and Demolish does nothing, so the caller simply carries on
 * with its other bodies.
 */
#include "damage/PreCutDemolishable.h"

#include "damage/EnvironmentDestroyer.h"
#include "platform/core/GameObject.h"
#include "platform/data/Reflect.h"
#include "platform/log/Log.h"

namespace fortfire {

PLATFORM_COMPONENT(PreCutDemolishable);

void PreCutDemolishable::Describe(platform::Reflect<PreCutDemolishable>& r) {}

void PreCutDemolishable::Awake() {
  _destroyer = GetComponent<EnvironmentDestroyer>();
  if (!_destroyer)
    platform::Log::Warning("[PreCutDemolishable] {0} has no EnvironmentDestroyer; it cannot break",
                           gameObject().Path());
}

void PreCutDemolishable::Demolish() {
  if (auto* destroyer = _destroyer.Get()) destroyer->TryDestroy();
}

}  // namespace fortfire
