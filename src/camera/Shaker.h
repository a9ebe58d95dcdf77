#pragma once
#include <memory>

#include "camera/ShakePreset.h"
#include "contracts/IShaker.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform {
class ShakeTweener;
class Transform;
}  // namespace platform

namespace fortfire {

// Shakes a transform lightly, medium or heavily. A new shake takes over from a running one
// (from the resting pose, so shakes never add up into a drift), and a rig left tilted is eased
// back to its resting rotation from one second after the last shake.
class Shaker : public platform::Behaviour, public IShaker {
 public:
  static void Describe(platform::Reflect<Shaker>& r);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void ShakeLight() override { Shake(_lightShake); }
  void ShakeMedium() override { Shake(_mediumShake); }
  void ShakeHeavy() override { Shake(_heavyShake); }

  platform::Transform* ShakingTransform() const { return _shakingTransform.Get(); }
  // Set-up from code: shakes `target` from its present pose.
  void SetShakingTransform(platform::Transform* target);
  void SetPresets(const ShakePreset& light, const ShakePreset& medium, const ShakePreset& heavy);

  static constexpr float ROTATION_RETURN_DELAY = 1.0f;
  static constexpr float SHAKE_RANDOMNESS = 90.0f;

 private:
  void Shake(const ShakePreset& preset);
  void KillShakes();
  void TakeOrigin();

  platform::Ref<platform::Transform> _shakingTransform;
  ShakePreset _lightShake;
  ShakePreset _mediumShake;
  ShakePreset _heavyShake;
  float _lastShakeTime = -1000.0f;
  platform::Quaternion _originRotation{1.0f, 0.0f, 0.0f, 0.0f};
  platform::Vector3 _originPosition{0.0f};
  std::shared_ptr<platform::ShakeTweener> _positionTween;
  std::shared_ptr<platform::ShakeTweener> _rotationTween;
};

}  // namespace fortfire
