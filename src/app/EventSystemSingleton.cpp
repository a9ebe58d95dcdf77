/*
 * The first instance to wake takes the static slot and outlives scene loads; a later one destroys
 * its own object.
 */
#include "app/EventSystemSingleton.h"

#include "platform/app/Engine.h"
#include "platform/data/Reflect.h"

namespace fortfire {

PLATFORM_COMPONENT(EventSystemSingleton);

void EventSystemSingleton::Awake() {
  if (_instance) {
    platform::Destroy(gameObject());
    return;
  }
  _instance = this;
  platform::DontDestroyOnLoad(gameObject());
}

}  // namespace fortfire
