#include "app/CamerasInstaller.h"

#include "camera/CameraController.h"
#include "camera/CameraShake.h"
#include "camera/Cutscene.h"
#include "camera/CutsceneCamera.h"
#include "camera/CutsceneFrames.h"
#include "platform/data/Reflect.h"

namespace fortfire {

PLATFORM_COMPONENT(CamerasInstaller);

void CamerasInstaller::Describe(platform::Reflect<CamerasInstaller>& r) {
  r.Field("_cameraController", &CamerasInstaller::_cameraController);
  r.Field("_cameraShake", &CamerasInstaller::_cameraShake);
  r.Field("_cutscene", &CamerasInstaller::_cutscene);
  r.Field("_cutsceneCamera", &CamerasInstaller::_cutsceneCamera);
  r.Field("_cutsceneFrames", &CamerasInstaller::_cutsceneFrames);
}

void CamerasInstaller::InstallBindings(platform::Container& container) {
  BindInstanceField(container, _cameraController, "_cameraController");
  BindInstanceField(container, _cameraShake, "_cameraShake");
  // Hits reach the rig's shaker through what it can do, not through what it is.
  container.BindInstance<IShaker>(static_cast<IShaker*>(_cameraShake.Get()), "CamerasInstaller (field _cameraShake)");
  BindInstanceField(container, _cutscene, "_cutscene");
  BindInstanceField(container, _cutsceneCamera, "_cutsceneCamera");
  BindInstanceField(container, _cutsceneFrames, "_cutsceneFrames");
}

}  // namespace fortfire
