#pragma once
#include "effects/AnimationProperties.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace platform {
class Transform;
template <class T> class Reflect;
}  // namespace platform

namespace fortfire {

class Live;
class Projectile;
class Unit;

// The animation layer of a unit: appear, pick-up, put-down and return tweens on its model, and
// the kind's reactions to shots, hits, aiming and winning.
class UnitAnimationHandler : public platform::Behaviour {
 public:
  static void Describe(platform::Reflect<UnitAnimationHandler>& r);

  void Awake() override;
  void Start() override;

  virtual void PlayDamageAnimation(Projectile* projectile, int damage) {}
  virtual void PlayShootAnimation() {}
  virtual void SetIdleAnimation(bool active) {}
  virtual void SetWinAnimation(bool active) {}
  virtual void SetAimAnimation(bool active) {}
  virtual void PlayAppearAnimation();
  virtual void TryPlayPickUpAnimation();
  virtual void TryPlayPutDownAnimation();
  void PlayReturnAnimation();

  fortfire::Unit* Unit() const { return _unit.Get(); }
  fortfire::Live* Live() const { return _live.Get(); }

 protected:
  platform::Ref<platform::Transform> _model;
  bool _playAppearAnimation = true;
  AnimationProperties _appearAnimation;
  AnimationProperties _pickUpAnimation;
  AnimationProperties _returnAnimation;
  float _pickUpHeight = 0.5f;

 private:
  void MoveModelHeight(float height);

  platform::Ref<fortfire::Unit> _unit;
  platform::Ref<fortfire::Live> _live;
};

}  // namespace fortfire
