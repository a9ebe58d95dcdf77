/*
 * Deactivates one object at Start, its own by default.
 */
#include "effects/Hider.h"

#include "platform/core/GameObject.h"

namespace fortfire {

PLATFORM_COMPONENT(Hider);

void Hider::Start() {
  if (!_hideObject) _hideObject = &gameObject();
  _hideObject->SetActive(false);
}

}  // namespace fortfire
