/*
 * Keeps a part fixed to its unit until TryDetach cuts it loose under physics. Awake makes the body
 * kinematic and the colliders triggers; TryDetach reverses both, hangs the part under the unit's
 * parent, pushes and spins it, and may start the routine that plays the vanishing animation. The
 * detached flag is not cleared again, so a part leaves only once.
 */
#include "damage/DetachablePart.h"

#include "effects/CustomAnimation.h"
#include "fortress/Unit.h"
#include "platform/core/GameObject.h"
#include "platform/data/Reflect.h"
#include "platform/math/MathUtils.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/random/Random.h"

namespace fortfire {

PLATFORM_COMPONENT(DetachablePart);

void DetachablePart::Describe(platform::Reflect<DetachablePart>& r) {
  r.Field("_autoDetach", &DetachablePart::_autoDetach);
  r.Field("_disappearDelay", &DetachablePart::_disappearDelay);
  r.Field("_disappear", &DetachablePart::_disappear);
  r.Property("Detached", &DetachablePart::Detached);
}

void DetachablePart::Awake() {
  if (auto* body = Rigidbody()) body->SetIsKinematic(true);
  for (auto& c : Colliders())
    if (c) c->SetIsTrigger(true);
  _unit = GetComponentInParent<fortfire::Unit>();
  _disappearAnimation = GetComponent<CustomAnimation>();
}

const std::vector<platform::Ref<platform::Collider>>& DetachablePart::Colliders() {
  // The flag, not an empty list, marks the search as done, so a part without colliders is not
  // searched again.
  if (!_collidersGathered) {
    _collidersGathered = true;
    for (auto* c : gameObject().GetComponents<platform::Collider>()) _colliders.emplace_back(c);
  }
  return _colliders;
}

platform::Rigidbody* DetachablePart::Rigidbody() {
  if (!_rigidbody) _rigidbody = GetComponent<platform::Rigidbody>();
  return _rigidbody.Get();
}

void DetachablePart::TryDetach(platform::Vector3 direction, float force) {
  if (_detached) return;
  // NaN compares false with everything, so the length test alone would let it through. The
  // direction is not normalised: length 2 with force 5 gives an impulse of 10.
  if (!platform::IsFinite(direction) || glm::length(direction) < 1e-6f) direction = {0, 1, 0};
  platform::Transform* newParent = nullptr;
  // The part becomes a sibling of its unit and no longer moves with it; without a unit the new
  // parent is null.
  if (auto* unit = _unit.Get()) newParent = unit->transform().parent();
  transform().SetParent(newParent, true);
  for (auto& c : Colliders())
    if (c) c->SetIsTrigger(false);
  if (auto* body = Rigidbody()) {
    // Must come before the push, because forces do not move a kinematic body.
    body->SetIsKinematic(false);
    body->AddForce(direction * force, platform::ForceMode::Impulse);
    const platform::Vector2 c = platform::Random::Shared().InsideUnitCircle();
    body->AddTorque(platform::Vector3(c.x * force * 2.0f, c.y * force * 2.0f, 0.0f), platform::ForceMode::Force);
  }
  _detached = true;
  if (_disappear) StartRoutine(DisappearRoutine());
}

platform::Routine DetachablePart::DisappearRoutine() {
  if (!_disappearAnimation) co_return;
  co_await platform::WaitForSeconds(_disappearDelay);
  // Fetched again after the wait, as the animation may have gone in the meantime.
  if (auto* animation = _disappearAnimation.Get()) animation->Play();
}

}  // namespace fortfire
