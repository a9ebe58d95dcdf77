/*
 * Runs a named handler on an object's components in two passes, first gathering the matches and
 * then calling them.
 */
#include "platform/anim/NamedHandlers.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/data/Reflect.h"

namespace platform {

int InvokeNamedHandler(GameObject& object, const std::string& name) {
  // Collect first: a handler may add components to the object.
  std::vector<std::pair<const HandlerInfo*, Component*>> calls;
  for (auto& c : object.components()) {
    if (c->IsDestroyRequested()) continue;
    const TypeInfo* info = ComponentRegistry::Of(*c);
    if (!info) continue;
    if (const HandlerInfo* handler = info->FindHandler(name)) calls.emplace_back(handler, c.get());
  }
  for (auto& [handler, component] : calls) {
    const TypeInfo* info = ComponentRegistry::Of(*component);
    handler->call(info->fromComponent(component));
  }
  // Counts the handlers gathered and called; 0 makes Animator::FireEvents log that the event has
  // no receiver.
  return static_cast<int>(calls.size());
}

}  // namespace platform
