#pragma once
#include "effects/AnimationProperties.h"
#include "ui/UIBar.h"

namespace fortfire {

// A fill bar that glides to each new value.
class SmoothUIBar : public UIBar {
 public:
  static void Describe(platform::Reflect<SmoothUIBar>& r);
  void SetAnimation(const AnimationProperties& animation) { _animation = animation; }

 protected:
  void RefreshImage() override;

 private:
  AnimationProperties _animation;
};

}  // namespace fortfire
