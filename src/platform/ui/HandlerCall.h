#pragma once
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/data/Reflect.h"

namespace platform {

// A listener written in designer data: call the named handler on an object's components.
//   "_onClick": [ { "_target": { "ref": "Canvas/SoundButton" }, "_handler": "OnClick" } ]
struct HandlerCall {
  Ref<GameObject> _target;
  std::string _handler;

  static void Describe(Reflect<HandlerCall>& r) {
    r.Field("_target", &HandlerCall::_target);
    r.Field("_handler", &HandlerCall::_handler);
  }
  // Logs a warning naming the object and handler when nothing answers.
  void Invoke() const;
};

void InvokeAll(const std::vector<HandlerCall>& calls);

}  // namespace platform
