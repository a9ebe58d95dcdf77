#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform {
class Collider;
class Rigidbody;
}  // namespace platform

namespace fortfire {

// One loose-able bone of a ragdoll, added at run time by its controller.
class Bone : public platform::Behaviour {
 public:
  platform::Rigidbody* Rigidbody();
  platform::Collider* Collider();

 private:
  platform::Ref<platform::Rigidbody> _rigidbody;
  platform::Ref<platform::Collider> _collider;
  bool _looked = false;
  void LookUp();
};

}  // namespace fortfire
