/*
 * Lets a spinning part fly off its machine: the base class does the detaching, then the Rotator is
 * switched off and its spin is handed to the rigid body as torque.
 */
#include "fortress/HelicopterVane.h"

#include "effects/Rotator.h"
#include "platform/core/GameObject.h"
#include "platform/data/Reflect.h"
#include "platform/physics/Rigidbody.h"

namespace fortfire {

PLATFORM_COMPONENT(HelicopterVane);

void HelicopterVane::Describe(platform::Reflect<HelicopterVane>& r) { r.Base<DetachablePart>(); }

void HelicopterVane::Awake() {
  DetachablePart::Awake();
  _rotator = GetComponent<Rotator>();
}

void HelicopterVane::TryDetach(platform::Vector3 direction, float force) {
  // Remembered before the base call, so a repeated or refused detach adds no torque.
  const bool wasDetached = Detached();
  DetachablePart::TryDetach(direction, force);
  if (wasDetached || !Detached()) return;
  Rotator* rotator = _rotator.Get();
  if (!rotator) return;
  rotator->SetEnabled(false);
  if (auto* body = Rigidbody()) body->AddTorque(rotator->Axis() * rotator->Speed());
}

}  // namespace fortfire
