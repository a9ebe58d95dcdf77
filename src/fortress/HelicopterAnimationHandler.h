#pragma once
#include "fortress/UnitAnimationHandler.h"

namespace platform { class Animator; }

namespace fortfire {

// A helicopter flies in by its animator; the animator stops when it dies.
class HelicopterAnimationHandler : public UnitAnimationHandler {
 public:
  static constexpr const char* APPEAR_ANIMATION_TRIGGER = "Appear";
  static void Describe(platform::Reflect<HelicopterAnimationHandler>& r);

  void Awake() override;
  void PlayAppearAnimation() override;

 private:
  void OnDead();
  platform::Ref<platform::Animator> _animator;
};

}  // namespace fortfire
