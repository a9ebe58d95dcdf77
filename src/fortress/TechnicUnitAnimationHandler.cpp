/*
 * Pulses a unit's model in scale while it idles and turns shots, hits and death into animator,
 * shaker and tween calls. The base class subscribes the shot and hit handlers and asks for the
 * first pulse once the unit has appeared. The pulse is held in _idleSequence; a hit stops it and
 * passes a restart callback to the damage animation. Death stops it too, and the death check in
 * SetIdleAnimation turns down callbacks that arrive later.
 */
#include "fortress/TechnicUnitAnimationHandler.h"

#include "damage/Live.h"
#include "effects/CustomAnimation.h"
#include "contracts/IShaker.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/data/Reflect.h"
#include "platform/tween/TransformTweens.h"

namespace fortfire {

PLATFORM_COMPONENT(TechnicUnitAnimationHandler);

void TechnicUnitAnimationHandler::Describe(platform::Reflect<TechnicUnitAnimationHandler>& r) {
  r.Base<UnitAnimationHandler>();
  r.Field("_breathAnimation", &TechnicUnitAnimationHandler::_breathAnimation);
  r.Field("_exhalationAnimation", &TechnicUnitAnimationHandler::_exhalationAnimation);
  r.Field("_breathScaleMultyply", &TechnicUnitAnimationHandler::_breathScaleMultyply);
  r.Field("_damageAnimation", &TechnicUnitAnimationHandler::_damageAnimation);
}

void TechnicUnitAnimationHandler::Awake() {
  // Has to come first: the base resolves the reference that Live() returns, and without it the
  // death subscription below would be skipped.
  UnitAnimationHandler::Awake();
  // Read before Start, where the appear tween sets the scale to zero. Both ends of the pulse are
  // computed from this value.
  if (auto* model = _model.Get()) _originModelScale = model->localScale();
  _shaker = GetComponent<IShaker>();
  _animator = GetComponentInChildren<platform::Animator>();
  if (auto* live = Live()) live->OnDeadEvent.Subscribe(this, &TechnicUnitAnimationHandler::OnDead);
}

void TechnicUnitAnimationHandler::OnDestroy() { StopIdle(); }

void TechnicUnitAnimationHandler::StopIdle() {
  if (_idleSequence) _idleSequence->Kill();
  _idleSequence.reset();
}

void TechnicUnitAnimationHandler::SetIdleAnimation(bool active) {
  if (!active) {
    StopIdle();
    return;
  }
  if (Live() && Live()->IsDead()) return;
  platform::Transform* model = _model.Get();
  if (!model) return;
  // Two loops on one model would fight over its scale.
  StopIdle();
  // A stopped pulse can leave the model partly scaled, so the new one starts from the rest scale.
  model->SetLocalScale(_originModelScale);
  _idleSequence = platform::Tweens::MakeSequence(*model);
  // With a rest scale of 1 and the default factor 1.05, the model grows to 1.05 and then returns
  // to 1. Ending where it began lets the loop restart without a jump.
  auto in = platform::DOScale(*model, _originModelScale * _breathScaleMultyply, _breathAnimation.Duration());
  in->SetEase(_breathAnimation.Ease(), _breathAnimation.EaseOvershoot());
  auto out = platform::DOScale(*model, _originModelScale, _exhalationAnimation.Duration());
  out->SetEase(_exhalationAnimation.Ease(), _exhalationAnimation.EaseOvershoot());
  _idleSequence->Append(in).Append(out);
  _idleSequence->SetLoops(-1, platform::LoopType::Restart);
}

void TechnicUnitAnimationHandler::PlayShootAnimation() {
  if (auto* animator = _animator.Get()) animator->SetTrigger(SHOOT_TRIGGER);
}

void TechnicUnitAnimationHandler::PlayDamageAnimation(Projectile* projectile, int damage) {
  StopIdle();
  if (auto* animator = _animator.Get()) animator->SetTrigger(DAMAGE_TRIGGER);
  if (auto* shaker = _shaker.Get()) shaker->ShakeMedium();
  // The callback can run after this component is gone, so it holds a Ref and checks it.
  platform::Ref<TechnicUnitAnimationHandler> self(this);
  auto restart = [self] {
    if (auto* handler = self.Get()) handler->SetIdleAnimation(true);
  };
  if (auto* animation = _damageAnimation.Get()) {
    animation->Play(restart);
  } else {
    restart();
  }
}

void TechnicUnitAnimationHandler::SetWinAnimation(bool active) {
  // Passing false does not resume the pulse; that takes a call to SetIdleAnimation.
  if (active) StopIdle();
}

void TechnicUnitAnimationHandler::OnDead() {
  StopIdle();
  // The wreck is thrown by physics; a recoil keyed on its body would only fight that.
  if (auto* animator = _animator.Get()) animator->SetEnabled(false);
}

}  // namespace fortfire
