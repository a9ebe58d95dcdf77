#include "app/CamerasInstaller.h"

#include "camera/BattleCamera.h"
#include "camera/CameraController.h"
#include "camera/CutsceneCamera.h"
#include "platform/data/Reflect.h"

namespace fortfire {

PLATFORM_COMPONENT(CamerasInstaller);

void CamerasInstaller::Describe(platform::Reflect<CamerasInstaller>& r) {
  r.BoundField("_cameraController", &CamerasInstaller::_cameraController);
  // The battle asks for the camera only through its own interface.
  r.BoundField<BattleCamera, IBattleCamera>("_battleCamera", &CamerasInstaller::_battleCamera);
  r.BoundField("_cutsceneCamera", &CamerasInstaller::_cutsceneCamera);
}

}  // namespace fortfire
