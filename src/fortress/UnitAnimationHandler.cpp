/*
 * Plays the tweens that unit kinds share and forwards shot and damage events to virtual reactions
 * that derived classes fill in. Start runs the appear tween, and its completion turns on the idle
 * animation. Pick-up and put-down move the model inside the unit, while the return tween moves the
 * unit itself.
 */
#include "fortress/UnitAnimationHandler.h"

#include "damage/Live.h"
#include "fortress/Unit.h"
#include "platform/core/GameObject.h"
#include "platform/data/Reflect.h"
#include "platform/tween/TransformTweens.h"

namespace fortfire {

void UnitAnimationHandler::Describe(platform::Reflect<UnitAnimationHandler>& r) {
  r.Field("_model", &UnitAnimationHandler::_model);
  r.Field("_playAppearAnimation", &UnitAnimationHandler::_playAppearAnimation);
  r.Field("_appearAnimation", &UnitAnimationHandler::_appearAnimation);
  r.Field("_pickUpAnimation", &UnitAnimationHandler::_pickUpAnimation);
  r.Field("_returnAnimation", &UnitAnimationHandler::_returnAnimation);
  r.Field("_pickUpHeight", &UnitAnimationHandler::_pickUpHeight);
}

// A derived Awake has to call this one, or Unit() and Live() stay null and no reactions are
// subscribed. The handlers are virtual, so the events reach the derived overrides.
void UnitAnimationHandler::Awake() {
  _unit = GetComponent<fortfire::Unit>();
  _live = GetComponent<fortfire::Live>();
  if (auto* unit = _unit.Get()) unit->OnShootEvent.Subscribe(this, &UnitAnimationHandler::PlayShootAnimation);
  if (auto* live = _live.Get()) live->OnDamageTakenEvent.Subscribe(this, &UnitAnimationHandler::PlayDamageAnimation);
}

void UnitAnimationHandler::Start() { PlayAppearAnimation(); }

void UnitAnimationHandler::PlayAppearAnimation() {
  platform::Transform* model = _model.Get();
  if (!_playAppearAnimation || !model) {
    SetIdleAnimation(true);
    return;
  }
  // Read before the scale is zeroed, since it is the tween's target; read afterwards, the model
  // would grow from zero to zero.
  const platform::Vector3 scale = model->localScale();
  model->SetLocalScale({0, 0, 0});
  platform::Ref<UnitAnimationHandler> self(this);
  platform::DOScale(*model, scale, _appearAnimation.Duration())
      ->SetEase(_appearAnimation.Ease(), _appearAnimation.EaseOvershoot())
      .OnComplete([self] {
        if (auto* handler = self.Get()) handler->SetIdleAnimation(true);
      });
}

// The height is an absolute local y, not an offset, so repeated pick-ups do not add up. Both
// directions use the pick-up timing.
void UnitAnimationHandler::MoveModelHeight(float height) {
  platform::Transform* model = _model.Get();
  if (!model) return;
  platform::Vector3 target = model->localPosition();
  target.y = height;
  platform::DOLocalMove(*model, target, _pickUpAnimation.Duration())
      ->SetEase(_pickUpAnimation.Ease(), _pickUpAnimation.EaseOvershoot());
}

void UnitAnimationHandler::TryPlayPickUpAnimation() { MoveModelHeight(_pickUpHeight); }

void UnitAnimationHandler::TryPlayPutDownAnimation() { MoveModelHeight(0.0f); }

void UnitAnimationHandler::PlayReturnAnimation() {
  // Moves the unit's own transform to its parent's origin, which undoes a drag.
  platform::DOLocalMove(transform(), {0, 0, 0}, _returnAnimation.Duration())
      ->SetEase(_returnAnimation.Ease(), _returnAnimation.EaseOvershoot());
}

}  // namespace fortfire
