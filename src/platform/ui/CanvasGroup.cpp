/*
 * Exposes a group's settings to the data and answers whether an object may be used, by searching
 * from it up to the root.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"
#include "platform/data/Reflect.h"

namespace platform {

PLATFORM_COMPONENT(CanvasGroup);

void CanvasGroup::Describe(Reflect<CanvasGroup>& r) {
  r.Field("_alpha", &CanvasGroup::_alpha);
  r.Field("_interactable", &CanvasGroup::_interactable);
  r.Field("_blocksRaycasts", &CanvasGroup::_blocksRaycasts);
}

// One enabled, non-interactable group anywhere on the path is enough to refuse. Disabled groups
// are ignored, and a path without groups allows interaction.
bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent())
    for (auto* group : t->gameObject().GetComponents<CanvasGroup>())
      if (group->enabled() && !group->interactable()) return false;
  return true;
}

}  // namespace platform
