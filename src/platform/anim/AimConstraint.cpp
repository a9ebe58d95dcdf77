#include "platform/anim/AimConstraint.h"

#include "platform/anim/AnimatorSystem.h"
#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/data/Reflect.h"

namespace platform {

PLATFORM_COMPONENT(AimConstraint);

void AimConstraint::Describe(Reflect<AimConstraint>& r) {
  r.Field("_target", &AimConstraint::_target);
  r.Field("_weight", &AimConstraint::_weight);
  r.Field("_aimVector", &AimConstraint::_aimVector);
  r.Field("_upVector", &AimConstraint::_upVector);
  r.Field("_worldUp", &AimConstraint::_worldUp);
}

void AimConstraint::OnEnable() {
  _written.reset();
  if (auto* system = Engine::Get().GetModule<AnimatorSystem>()) system->Register(*this);
}

void AimConstraint::OnDisable() {
  // Give the transform back the rotation it had without us.
  if (_written && transform().localRotation() == *_written) transform().SetLocalRotation(_rest);
  _written.reset();
  if (auto* system = Engine::Get().GetModule<AnimatorSystem>()) system->Unregister(*this);
}

void AimConstraint::Apply() {
  Transform& self = transform();
  // Whatever changed the rotation since our last write (an animator, a script) is the new rest.
  if (!_written || self.localRotation() != *_written) _rest = self.localRotation();
  Transform* target = _target.Get();
  const Vector3 toTarget = target ? target->position() - self.position() : Vector3(0);
  if (!target || glm::length(toTarget) < 1e-6f || _weight <= 0) {
    self.SetLocalRotation(_rest);
    _written = self.localRotation();
    return;
  }
  Vector3 up = _worldUp;
  const Vector3 direction = glm::normalize(toTarget);
  if (glm::length(glm::cross(up, direction)) < 1e-4f) up = Vector3(0, 0, 1);
  // Maps +z to the direction and +y towards up; the axes correct for other aim and up vectors.
  const Quaternion look = glm::quatLookAtLH(direction, up);
  const Quaternion axes = glm::quatLookAtLH(glm::normalize(_aimVector), glm::normalize(_upVector));
  Quaternion world = look * glm::inverse(axes);
  const Transform* parent = self.parent();
  Quaternion local = parent ? glm::inverse(parent->rotation()) * world : world;
  if (glm::dot(local, _rest) < 0) local = -local;  // the short way round
  self.SetLocalRotation(glm::slerp(_rest, local, _weight));
  _written = self.localRotation();
}

}  // namespace platform
