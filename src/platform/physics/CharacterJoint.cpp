/*
 * Keeps the joint registered with the physics world while it is enabled, and removes and adds it
 * again when its connected body or limits change.
 */
#include "platform/physics/CharacterJoint.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

PLATFORM_COMPONENT(CharacterJoint);

void CharacterJoint::OnEnable() {
  if (auto* w = PhysicsWorld::Current()) {
    w->AddJoint(*this);
    _registered = true;
  }
}

void CharacterJoint::OnDisable() {
  // Stays false when OnEnable found no world, so there is nothing to remove.
  if (!_registered) return;
  if (auto* w = PhysicsWorld::Current()) w->RemoveJoint(*this);
  _registered = false;
}

void CharacterJoint::Rebuild() {
  // Without a registration the setters only store their values, which are then in place when
  // OnEnable next adds the joint.
  if (!_registered) return;
  if (auto* w = PhysicsWorld::Current()) {
    w->RemoveJoint(*this);
    w->AddJoint(*this);
  }
}

void CharacterJoint::SetConnectedBody(Rigidbody* body) {
  _connectedBody = body;
  Rebuild();
}

void CharacterJoint::SetLimits(float twist, float swing1, float swing2) {
  if (!std::isfinite(twist) || !std::isfinite(swing1) || !std::isfinite(swing2)) {
    Log::Warning("[Physics] {0}: joint limits must be finite, ignored", gameObject().Path());
    return;
  }
  _twistLimit = twist;
  _swing1Limit = swing1;
  _swing2Limit = swing2;
  Rebuild();
}

}  // namespace platform
