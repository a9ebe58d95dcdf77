/*
 * Plays a preset on one transform as up to two tweens, position and rotation, around a stored
 * resting pose. Awake and SetShakingTransform record that pose. Shake first kills any running
 * tweens, which puts the pose back, then starts the new ones and stamps the time. Update reads the
 * stamp and, once the delay has passed, eases leftover rotation home.
 */
#include "camera/Shaker.h"

#include "camera/CameraBase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/data/Reflect.h"
#include "platform/log/Log.h"
#include "platform/math/MathUtils.h"
#include "platform/routine/Time.h"
#include "platform/tween/TransformTweens.h"

namespace fortfire {

PLATFORM_COMPONENT(Shaker);

void Shaker::Describe(platform::Reflect<Shaker>& r) {
  r.Field("_shakingTransform", &Shaker::_shakingTransform);
  r.Field("_lightShake", &Shaker::_lightShake);
  r.Field("_mediumShake", &Shaker::_mediumShake);
  r.Field("_heavyShake", &Shaker::_heavyShake);
}

void Shaker::Awake() {
  if (!_shakingTransform) _shakingTransform = &transform();
  auto& shaken = *_shakingTransform;
  // A camera rig glides its own transform every step; shaking that same transform would fight
  // the glide, so the rig shakes a child of its own.
  if (shaken.gameObject().GetComponent<CameraBase>())
    platform::Log::Warning("[Shaker] {0}: shakes the transform its camera moves; shake a child instead",
                           gameObject().Path());
  TakeOrigin();
}

void Shaker::TakeOrigin() {
  if (auto* shaken = _shakingTransform.Get()) {
    _originRotation = shaken->localRotation();
    _originPosition = shaken->localPosition();
  }
}

void Shaker::SetShakingTransform(platform::Transform* target) {
  // Must come before the swap: it restores the old transform from the stored pose, which
  // TakeOrigin then overwrites with the new target's.
  KillShakes();
  _shakingTransform = target ? target : &transform();
  TakeOrigin();
}

void Shaker::SetPresets(const ShakePreset& light, const ShakePreset& medium, const ShakePreset& heavy) {
  _lightShake = light;
  _mediumShake = medium;
  _heavyShake = heavy;
}

void Shaker::KillShakes() {
  auto* shaken = _shakingTransform.Get();
  bool running = false;
  for (auto* tween : {&_positionTween, &_rotationTween}) {
    if (*tween && (*tween)->IsActive()) {
      (*tween)->Kill();
      running = true;
    }
    tween->reset();
  }
  // The new shake starts from the resting pose, not from wherever the old one had got to.
  if (running && shaken) {
    shaken->SetLocalPosition(_originPosition);
    shaken->SetLocalRotation(_originRotation);
  }
}

void Shaker::Shake(const ShakePreset& preset) {
  auto* shaken = _shakingTransform.Get();
  if (shaken) {
    KillShakes();
    const auto& position = preset.Position();
    if (position.Shake())
      _positionTween = platform::DOShakePosition(*shaken, position.Duration(), position.Strength(),
                                                 position.Vibrato(), SHAKE_RANDOMNESS, true);
    const auto& rotation = preset.Rotation();
    if (rotation.Shake())
      _rotationTween = platform::DOShakeRotation(*shaken, rotation.Duration(), rotation.Strength(),
                                                 rotation.Vibrato(), SHAKE_RANDOMNESS, true);
  }
  _lastShakeTime = platform::Time::time();
}

void Shaker::Update() {
  auto* shaken = _shakingTransform.Get();
  // The stamp starts at -1000, so the easing also works before any shake: at time 0 the difference
  // is 1000, well past the delay.
  if (!shaken || platform::Time::time() - _lastShakeTime <= ROTATION_RETURN_DELAY) return;
  if (shaken->localRotation() == _originRotation) return;
  // Each frame covers a deltaTime share of the angle left: at 0.02 s a 10 degree tilt loses 0.2
  // degrees, then 0.196, so the return slows as it nears rest.
  shaken->SetLocalRotation(platform::Slerp(shaken->localRotation(), _originRotation, platform::Time::deltaTime()));
}

// The shaken transform may belong to another object and outlive this component, so the tweens are
// stopped here.
void Shaker::OnDestroy() { KillShakes(); }

}  // namespace fortfire
