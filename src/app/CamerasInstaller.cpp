#include "app/CamerasInstaller.h"

#include "camera/BattleCamera.h"
#include "camera/CameraController.h"
#include "camera/CutsceneCamera.h"
#include "platform/data/Reflect.h"

namespace fortfire {

PLATFORM_COMPONENT(CamerasInstaller);

void CamerasInstaller::Describe(platform::Reflect<CamerasInstaller>& r) {
  r.Field("_cameraController", &CamerasInstaller::_cameraController);
  r.Field("_battleCamera", &CamerasInstaller::_battleCamera);
  r.Field("_cutsceneCamera", &CamerasInstaller::_cutsceneCamera);
}

void CamerasInstaller::InstallBindings(platform::Container& container) {
  BindInstanceField(container, _cameraController, "_cameraController");
  BindInstanceField(container, _battleCamera, "_battleCamera");
  // The battle asks for the camera only through its own interface.
  container.BindInstance<IBattleCamera>(_battleCamera.Get(), "CamerasInstaller (field _battleCamera)");
  BindInstanceField(container, _cutsceneCamera, "_cutsceneCamera");
}

}  // namespace fortfire
