#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/data/Reflect.h"
#include "platform/math/Math.h"

namespace platform {

class Rigidbody;

// A ball-and-socket joint with swing and twist limits between the Rigidbody on its own object
// and a connected body (or the world when none is set), for ragdoll bones.
class CharacterJoint : public Behaviour {
 public:
  Rigidbody* connectedBody() const { return _connectedBody.Get(); }
  void SetConnectedBody(Rigidbody* body);
  // In the own object's local space.
  const Vector3& anchor() const { return _anchor; }
  const Vector3& axis() const { return _axis; }
  const Vector3& swingAxis() const { return _swingAxis; }
  // Degrees: twist about `axis` either way, swing about `swingAxis` and about the third axis.
  float twistLimit() const { return _twistLimit; }
  float swing1Limit() const { return _swing1Limit; }
  float swing2Limit() const { return _swing2Limit; }
  bool enableCollision() const { return _enableCollision; }
  void SetLimits(float twist, float swing1, float swing2);

  static void Describe(Reflect<CharacterJoint>& r) {
    r.Field("_connectedBody", &CharacterJoint::_connectedBody);
    r.Field("_anchor", &CharacterJoint::_anchor);
    r.Field("_axis", &CharacterJoint::_axis);
    r.Field("_swingAxis", &CharacterJoint::_swingAxis);
    r.Field("_twistLimit", &CharacterJoint::_twistLimit);
    r.Field("_swing1Limit", &CharacterJoint::_swing1Limit);
    r.Field("_swing2Limit", &CharacterJoint::_swing2Limit);
    r.Field("_enableCollision", &CharacterJoint::_enableCollision);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Rebuild();

  Ref<Rigidbody> _connectedBody;
  Vector3 _anchor{0.0f};
  Vector3 _axis{1, 0, 0};
  Vector3 _swingAxis{0, 1, 0};
  float _twistLimit = 20.0f;
  float _swing1Limit = 40.0f;
  float _swing2Limit = 40.0f;
  bool _enableCollision = false;
  bool _registered = false;
};

}  // namespace platform
