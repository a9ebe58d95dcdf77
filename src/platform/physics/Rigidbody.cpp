/*
 * Lets game code steer a Bullet body through a component that also works while no body exists.
 * Enabling registers it with the current PhysicsWorld, which keeps the slot that _slot points to;
 * disabling or destroying it asks the world to remove it. Settings are stored in fields and then
 * announced to the world, whereas velocities, forces and sleep go straight to the Bullet body and
 * are dropped when there is no slot or the body is kinematic. MovePosition and MoveRotation write
 * to the transform instead.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/math/MathUtils.h"
#include "platform/physics/BulletInternal.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

PLATFORM_COMPONENT(Rigidbody);

namespace {
// Only logs; the caller still has to return by itself.
bool Refuse(const Rigidbody& rb, const char* what) {
  Log::Warning("[Physics] {0}: {1} must be finite, ignored", rb.gameObject().Path(), what);
  return false;
}
}  // namespace

Rigidbody::Rigidbody() = default;

// A world that goes first clears _world through DetachFromWorld, so no call is made into a dead
// world.
Rigidbody::~Rigidbody() {
  if (_world) _world->RemoveBody(*this);
}

// Loaded data is written to the fields without passing the setters, so their limits are applied
// again here. Bad values are replaced, not refused: a mass of 0 becomes 1, an angular drag of -1
// becomes 0.05.
void Rigidbody::Awake() {
  if (!std::isfinite(_mass) || _mass <= 0) {
    Log::Warning("[Physics] {0}: mass must be above zero, 1 used", gameObject().Path());
    _mass = 1.0f;
  }
  if (!std::isfinite(_drag) || _drag < 0) _drag = 0;
  if (!std::isfinite(_angularDrag) || _angularDrag < 0) _angularDrag = 0.05f;
}

void Rigidbody::OnEnable() {
  // The world is looked up once and kept. If there is none, the component stays without a body and
  // its getters fall back to zero or to the transform.
  if (!_world) _world = PhysicsWorld::Current();
  if (_world) _world->AddBody(*this);
}

void Rigidbody::OnDisable() {
  if (_world) _world->RemoveBody(*this);
}

// Without a world the new value simply stays in its field.
void Rigidbody::ApplySettings() {
  if (_world) _world->BodySettingsChanged(*this);
}

void Rigidbody::SetMass(float mass) {
  if (!std::isfinite(mass) || mass <= 0) {
    Log::Warning("[Physics] {0}: mass must be finite and above zero, ignored", gameObject().Path());
    return;
  }
  _mass = mass;
  ApplySettings();
}

void Rigidbody::SetIsKinematic(bool value) {
  // An unchanged value must not trouble the world with a settings change.
  if (_isKinematic == value) return;
  _isKinematic = value;
  ApplySettings();
}

void Rigidbody::SetUseGravity(bool value) {
  if (_useGravity == value) return;
  _useGravity = value;
  ApplySettings();
}

void Rigidbody::SetDrag(float drag) {
  if (!std::isfinite(drag) || drag < 0) {
    Refuse(*this, "drag");
    return;
  }
  _drag = drag;
  ApplySettings();
}

void Rigidbody::SetAngularDrag(float drag) {
  if (!std::isfinite(drag) || drag < 0) {
    Refuse(*this, "angular drag");
    return;
  }
  _angularDrag = drag;
  ApplySettings();
}

// Replaces the whole list rather than adding to it, so pass all the axes that should stay frozen.
void Rigidbody::SetConstraints(std::vector<RigidbodyConstraint> constraints) {
  _constraints = std::move(constraints);
  ApplySettings();
}

Vector3 Rigidbody::velocity() const { return _slot ? FromBt(_slot->body->getLinearVelocity()) : Vector3(0.0f); }

void Rigidbody::SetVelocity(const Vector3& v) {
  if (!IsFinite(v)) {
    Refuse(*this, "velocity");
    return;
  }
  if (!_slot || _isKinematic) return;
  _slot->body->setLinearVelocity(ToBt(v));
  // Bullet does not move a sleeping body, so a real velocity has to wake it; setting zero leaves
  // it asleep.
  if (glm::dot(v, v) > 0) _slot->body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
  return _slot ? FromBt(_slot->body->getAngularVelocity()) : Vector3(0.0f);
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
  if (!IsFinite(w)) {
    Refuse(*this, "angular velocity");
    return;
  }
  if (!_slot || _isKinematic) return;
  _slot->body->setAngularVelocity(ToBt(w));
  if (glm::dot(w, w) > 0) _slot->body->activate(true);
}

Vector3 Rigidbody::position() const {
  return _slot ? FromBt(_slot->body->getWorldTransform().getOrigin()) : transform().position();
}

Quaternion Rigidbody::rotation() const {
  return _slot ? FromBt(_slot->body->getWorldTransform().getRotation()) : transform().rotation();
}

// Needs a slot, which the callers have checked. With a point, the change becomes an impulse of
// deltaV times mass, so mass 2 and a change of 3 give an impulse of 6: the centre gains 3 and the
// offset adds spin.
void Rigidbody::ApplyVelocityChange(const Vector3& deltaV, const Vector3* atPoint) {
  btRigidBody& body = *_slot->body;
  if (atPoint) {
    const btVector3 rel = ToBt(*atPoint) - body.getCenterOfMassPosition();
    body.applyImpulse(ToBt(deltaV * _mass), rel);
  } else {
    // setLinearVelocity does not apply the linear factor as Bullet's impulses do, so it is
    // multiplied in here; otherwise a locked axis would start to move.
    body.setLinearVelocity(body.getLinearVelocity() + ToBt(deltaV) * body.getLinearFactor());
  }
  body.activate(true);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (!IsFinite(force)) {
    Refuse(*this, "force");
    return;
  }
  if (!_slot || _isKinematic) return;
  btRigidBody& body = *_slot->body;
  // Forces gather until the step and act over its time, while impulses change the velocity at
  // once. Bullet divides both by the mass, so Acceleration multiplies by it first: 3 on a mass of
  // 2 is a force of 6.
  switch (mode) {
    case ForceMode::Force: body.applyCentralForce(ToBt(force)); break;
    case ForceMode::Acceleration: body.applyCentralForce(ToBt(force * _mass)); break;
    case ForceMode::Impulse: body.applyCentralImpulse(ToBt(force)); break;
    case ForceMode::VelocityChange: ApplyVelocityChange(force, nullptr); break;
  }
  body.activate(true);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
  if (!IsFinite(force) || !IsFinite(position)) {
    Refuse(*this, "force and position");
    return;
  }
  if (!_slot || _isKinematic) return;
  btRigidBody& body = *_slot->body;
  // Bullet expects the point as an offset from the centre of mass, in world axes.
  const btVector3 rel = ToBt(position) - body.getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::Force: body.applyForce(ToBt(force), rel); break;
    case ForceMode::Acceleration: body.applyForce(ToBt(force * _mass), rel); break;
    case ForceMode::Impulse: body.applyImpulse(ToBt(force), rel); break;
    case ForceMode::VelocityChange: ApplyVelocityChange(force, &position); break;
  }
  body.activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (!IsFinite(torque)) {
    Refuse(*this, "torque");
    return;
  }
  if (!_slot || _isKinematic) return;
  btRigidBody& body = *_slot->body;
  switch (mode) {
    case ForceMode::Force: body.applyTorque(ToBt(torque)); break;
    case ForceMode::Impulse: body.applyTorqueImpulse(ToBt(torque)); break;
    case ForceMode::Acceleration:
    case ForceMode::VelocityChange: {
      // Mass-independent: scale by the inertia so the angular velocity changes as asked.
      const btVector3 t = body.getInvInertiaTensorWorld().inverse() * ToBt(torque);
      if (mode == ForceMode::Acceleration) body.applyTorque(t); else body.applyTorqueImpulse(t);
      break;
    }
  }
  body.activate(true);
}

void Rigidbody::AddExplosionForce(float force, const Vector3& explosionPosition, float radius, float upwardsModifier,
                                  ForceMode mode) {
  if (!std::isfinite(force) || !IsFinite(explosionPosition) || !std::isfinite(radius) ||
      !std::isfinite(upwardsModifier)) {
    Refuse(*this, "explosion force, position, radius and lift");
    return;
  }
  if (!_slot || _isKinematic) return;
  const Vector3 center = position();
  const float distance = glm::length(center - explosionPosition);
  if (radius > 0 && distance >= radius) return;
  // Distance is measured from the real explosion point, not the lowered one. With radius 10 and
  // distance 3 the fade is 0.7, so a force of 100 pushes with 70.
  const float fade = radius > 0 ? 1.0f - distance / radius : 1.0f;
  // Lowering the source tilts the push upwards: a body 3 along x with a modifier of 4 gives (3, 4,
  // 0), scaled to (0.6, 0.8, 0). A body right at the source is pushed straight up, as there is no
  // direction to scale.
  Vector3 away = center - (explosionPosition - Vector3(0, upwardsModifier, 0));
  const float length = glm::length(away);
  away = length > 1e-6f ? away / length : Vector3(0, 1, 0);
  AddForce(away * (force * fade), mode);
}

void Rigidbody::MovePosition(const Vector3& p) {
  if (!IsFinite(p)) {
    Refuse(*this, "position");
    return;
  }
  // The transform is the source of truth: the next step carries the body there.
  transform().SetPosition(p);
}

void Rigidbody::MoveRotation(const Quaternion& q) {
  // A quaternion of almost no length cannot be normalised; others may come in at any length.
  if (!IsFinite(q) || glm::length(q) < 1e-6f) {
    Refuse(*this, "rotation");
    return;
  }
  transform().SetRotation(glm::normalize(q));
}

void Rigidbody::Sleep() {
  if (_slot && !_isKinematic) {
    // The speeds are cleared first so that the body does not resume its old motion when woken.
    _slot->body->setLinearVelocity(btVector3(0, 0, 0));
    _slot->body->setAngularVelocity(btVector3(0, 0, 0));
    _slot->body->setActivationState(ISLAND_SLEEPING);
  }
}

void Rigidbody::WakeUp() {
  if (_slot && !_isKinematic) _slot->body->activate(true);
}

bool Rigidbody::IsSleeping() const {
  // A body that is merely about to fall asleep still counts as awake.
  return _slot && !_isKinematic && _slot->body->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace platform
