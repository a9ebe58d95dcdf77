#include "platform/ui/HandlerCall.h"

#include "platform/anim/NamedHandlers.h"
#include "platform/log/Log.h"

namespace platform {

void HandlerCall::Invoke() const {
  GameObject* target = _target.Get();
  if (!target) return;
  if (InvokeNamedHandler(*target, _handler) == 0)
    Log::Warning("{0} has no handler {1}", target->Path(), _handler);
}

void InvokeAll(const std::vector<HandlerCall>& calls) {
  // A copy: a handler may change the listeners of the button that called it.
  const auto snapshot = calls;
  for (auto& call : snapshot) call.Invoke();
}

}  // namespace platform
