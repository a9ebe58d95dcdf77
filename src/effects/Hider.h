#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/data/Reflect.h"

namespace fortfire {

// Hides an editing aid when play starts: its target, or its own object when none is set.
class Hider : public platform::Behaviour {
 public:
  void Start() override;

  static void Describe(platform::Reflect<Hider>& r) { r.Field("_hideObject", &Hider::_hideObject); }

 private:
  platform::Ref<platform::GameObject> _hideObject;
};

}  // namespace fortfire
