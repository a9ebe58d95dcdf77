/*
 * Looks up the rigidbody and the collider together on the first request for either and keeps the
 * result, even a null one, so components added later are not found.
 */
#include "damage/Bone.h"

#include "platform/core/GameObject.h"
#include "platform/data/Reflect.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace fortfire {

PLATFORM_COMPONENT(Bone);

void Bone::LookUp() {
  if (_looked) return;
  _looked = true;
  _rigidbody = GetComponent<platform::Rigidbody>();
  _collider = GetComponent<platform::Collider>();
}

platform::Rigidbody* Bone::Rigidbody() {
  LookUp();
  return _rigidbody.Get();
}

platform::Collider* Bone::Collider() {
  LookUp();
  return _collider.Get();
}

}  // namespace fortfire
