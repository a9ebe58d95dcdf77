#pragma once
#include "platform/core/Ref.h"
#include "platform/di/Installer.h"

namespace platform { template <class T> class Reflect; }

namespace fortfire {

class CameraController;
class CameraShake;
class Cutscene;
class CutsceneCamera;
class CutsceneFrames;

// Binds the battle camera rig, its shaker and the cutscene with its camera and bars.
class CamerasInstaller : public platform::MonoInstaller {
 public:
  static void Describe(platform::Reflect<CamerasInstaller>& r);
  void InstallBindings(platform::Container& container) override;

 private:
  platform::Ref<CameraController> _cameraController;
  platform::Ref<CameraShake> _cameraShake;
  platform::Ref<Cutscene> _cutscene;
  platform::Ref<CutsceneCamera> _cutsceneCamera;
  platform::Ref<CutsceneFrames> _cutsceneFrames;
};

}  // namespace fortfire
