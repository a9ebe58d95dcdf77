#pragma once
#include "contracts/IBattleCamera.h"
#include "camera/CameraState.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform {
class Container;
template <class T> class Reflect;
}  // namespace platform

namespace fortfire {

class CameraController;
class Cutscene;

// The battle's view of the camera rig: each shot the battle asks for becomes the camera state
// that frames it, the reinforcement interlude plays on the cutscene, and the aiming controls
// reach the rig. It sits next to the CameraController on the rig's object.
class BattleCamera : public platform::Behaviour, public IBattleCamera {
 public:
  static void Describe(platform::Reflect<BattleCamera>& r);

  static CameraState StateFor(BattleCameraShot shot);

  void Frame(BattleCameraShot shot, platform::Transform* followTarget) override;
  void FollowProjectile(Projectile& projectile, ITarget* target, BattleCameraShot shot) override;
  bool PlayCutscene(platform::Transform& lookAt, float duration, std::function<void()> done) override;
  void SetFOV(float fov) override;
  void ResetFOV() override;
  void SetUpdateRotation(bool value) override;
  void TryRotate(const platform::Quaternion& rotation) override;
  void KeepInView(platform::Transform* target) override;
  void KeepAimEndInView(std::optional<platform::Vector3> point) override;

  // Set-up from code (tests, rigs built in code).
  void Setup(CameraController* controller, Cutscene* cutscene);

 private:
  CameraController* Controller() const;
  Cutscene* CurrentCutscene() const;

  // The rig's own controller unless the data names another.
  mutable platform::Ref<CameraController> _cameraController;
  mutable platform::Ref<fortfire::Cutscene> _cutscene;
  platform::Container* _container = nullptr;
};

}  // namespace fortfire
