#pragma once
#include "camera/CameraBase.h"

namespace platform { class Transform; }

namespace fortfire {

// The fixed camera of a cutscene: it stays where the scene puts it and turns to watch one
// object, with the field of view it was set up with.
class CutsceneCamera : public CameraBase {
 public:
  static void Describe(platform::Reflect<CutsceneCamera>& r);

  void Awake() override;
  void FixedUpdate() override;

  const CameraProperties* Properties() const override { return &_properties; }
  float DefaultFOV() const override;

  // Shows or hides the scene's camera. While it shows, it is the main camera and the game is
  // heard from it: the battle camera is switched off meanwhile.
  void SetShowing(bool showing);

  platform::Transform* FollowTarget() const { return _followTarget.Get(); }
  void SetFollowTarget(platform::Transform* target) { _followTarget = target; }

 private:
  CameraProperties _properties;
  mutable float _defaultFov = 0;
  platform::Ref<platform::Transform> _followTarget;
};

}  // namespace fortfire
