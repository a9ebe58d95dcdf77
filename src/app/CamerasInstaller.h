#pragma once
#include "platform/core/Ref.h"
#include "platform/di/Installer.h"

namespace platform { template <class T> class Reflect; }

namespace fortfire {

class BattleCamera;
class CameraController;
class CutsceneCamera;

// Binds the battle camera rig, the battle's view of it and the cutscene camera.
class CamerasInstaller : public platform::MonoInstaller {
 public:
  static void Describe(platform::Reflect<CamerasInstaller>& r);

 private:
  platform::Ref<CameraController> _cameraController;
  platform::Ref<BattleCamera> _battleCamera;
  platform::Ref<CutsceneCamera> _cutsceneCamera;
};

}  // namespace fortfire
