#pragma once
#include "platform/core/GameObject.h"

namespace platform {

namespace ui_detail {
template <class I>
std::vector<I*> ActiveHandlers(GameObject& object) {
  std::vector<I*> out;
  if (!object.activeInHierarchy()) return out;
  for (auto& c : object.components()) {
    if (c->IsDestroyRequested()) continue;
    auto* handler = dynamic_cast<I*>(c.get());
    if (!handler) continue;
    if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->enabled()) continue;
    out.push_back(handler);
  }
  return out;
}
}  // namespace ui_detail

template <class I>
GameObject* FindEventHandler(GameObject* start) {
  for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent())
    if (!ui_detail::ActiveHandlers<I>(t->gameObject()).empty()) return &t->gameObject();
  return nullptr;
}

template <class I, class F>
GameObject* ExecuteHierarchy(GameObject* start, F&& call) {
  GameObject* target = FindEventHandler<I>(start);
  if (!target) return nullptr;
  Ref<GameObject> alive(target);
  for (I* handler : ui_detail::ActiveHandlers<I>(*target)) {
    call(*handler);
    if (!alive) break;  // a handler destroyed its own object
  }
  return target;
}

}  // namespace platform
