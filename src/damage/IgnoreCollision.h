#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/data/Reflect.h"
#include "platform/physics/Collider.h"

namespace fortfire {

// Switches off collision between two given colliders when it is created.
class IgnoreCollision : public platform::Behaviour {
 public:
  void Awake() override;

  static void Describe(platform::Reflect<IgnoreCollision>& r) {
    r.Field("_collider1", &IgnoreCollision::_collider1);
    r.Field("_collider2", &IgnoreCollision::_collider2);
  }

 private:
  platform::Ref<platform::Collider> _collider1;
  platform::Ref<platform::Collider> _collider2;
};

}  // namespace fortfire
