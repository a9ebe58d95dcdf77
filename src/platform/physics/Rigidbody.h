#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/data/Reflect.h"
#include "platform/math/Math.h"

namespace platform {

class PhysicsWorld;
struct BodySlot;

enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };
PLATFORM_ENUM_NAMES(ForceMode, "Force", "Impulse", "VelocityChange", "Acceleration")

// Axes a body may not move or turn along.
enum class RigidbodyConstraint {
  FreezePositionX, FreezePositionY, FreezePositionZ, FreezeRotationX, FreezeRotationY, FreezeRotationZ
};
PLATFORM_ENUM_NAMES(RigidbodyConstraint, "FreezePositionX", "FreezePositionY", "FreezePositionZ",
                    "FreezeRotationX", "FreezeRotationY", "FreezeRotationZ")

// A simulated body. Colliders on its object and its children (up to the next Rigidbody) move
// with it. Dynamic bodies write their pose to the transform after every physics step; kinematic
// ones follow their transform. Values that are not finite are refused with a warning.
class Rigidbody : public Behaviour {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass() const { return _mass; }
  void SetMass(float mass);
  bool isKinematic() const { return _isKinematic; }
  void SetIsKinematic(bool value);
  bool useGravity() const { return _useGravity; }
  void SetUseGravity(bool value);
  float drag() const { return _drag; }
  void SetDrag(float drag);
  float angularDrag() const { return _angularDrag; }
  void SetAngularDrag(float drag);
  const std::vector<RigidbodyConstraint>& constraints() const { return _constraints; }
  void SetConstraints(std::vector<RigidbodyConstraint> constraints);

  Vector3 velocity() const;
  void SetVelocity(const Vector3& v);
  // Radians per second about each world axis.
  Vector3 angularVelocity() const;
  void SetAngularVelocity(const Vector3& w);
  // The simulated pose (equal to the transform's after a step).
  Vector3 position() const;
  Quaternion rotation() const;

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
  // Pushes away from `position` with `force` fading linearly to nothing at `radius` (measured to
  // the body's origin); the push direction is taken from a point `upwardsModifier` below the
  // explosion, which lifts bodies. A radius of 0 pushes with the full force at any distance.
  void AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier = 0.0f,
                         ForceMode mode = ForceMode::Force);
  // Moves the body at the next physics step (kinematic bodies drag what they touch along).
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);

  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  static void Describe(Reflect<Rigidbody>& r) {
    r.Field("_mass", &Rigidbody::_mass);
    r.Field("_drag", &Rigidbody::_drag);
    r.Field("_angularDrag", &Rigidbody::_angularDrag);
    r.Field("_useGravity", &Rigidbody::_useGravity);
    r.Field("_isKinematic", &Rigidbody::_isKinematic);
    r.Field("_constraints", &Rigidbody::_constraints);
  }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // The world keeps the body's slot and lets go of it when it goes first.
  friend class PhysicsWorld;
  void SetSlot(BodySlot* slot) { _slot = slot; }
  void DetachFromWorld() { _world = nullptr; _slot = nullptr; }

  void ApplySettings();
  void ApplyVelocityChange(const Vector3& deltaV, const Vector3* atPoint);

  float _mass = 1.0f;
  float _drag = 0.0f;
  float _angularDrag = 0.05f;
  bool _useGravity = true;
  bool _isKinematic = false;
  std::vector<RigidbodyConstraint> _constraints;
  PhysicsWorld* _world = nullptr;
  BodySlot* _slot = nullptr;
};

}  // namespace platform
