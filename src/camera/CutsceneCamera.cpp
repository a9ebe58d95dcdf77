#include "camera/CutsceneCamera.h"

#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/data/Reflect.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"

namespace fortfire {

PLATFORM_COMPONENT(CutsceneCamera);

void CutsceneCamera::Describe(platform::Reflect<CutsceneCamera>& r) {
  r.Base<CameraBase>();
  r.Field("_properties", &CutsceneCamera::_properties);
}

void CutsceneCamera::Awake() {
  // Aiming and the floating bars look through the main camera; a cutscene takes that place
  // only while it plays, never from the battle camera while the battle is shown.
  auto* camera = Camera();
  if (!camera) return;
  if (camera->isMain()) {
    platform::Log::Warning("[Cutscene] {0}: the cutscene camera is marked as the main camera; it is unmarked",
                           gameObject().Path());
    camera->SetIsMain(false);
  }
  // The battle camera's listener goes off with it, so the scene's camera hears for it.
  if (!camera->gameObject().GetComponent<platform::AudioListener>())
    camera->gameObject().AddComponent<platform::AudioListener>();
}

void CutsceneCamera::SetShowing(bool showing) {
  if (auto* camera = Camera()) camera->SetIsMain(showing);
  SetIsActive(showing);
}

float CutsceneCamera::DefaultFOV() const {
  if (_defaultFov == 0)
    if (auto* camera = Camera()) _defaultFov = camera->fieldOfView();
  return _defaultFov;
}

void CutsceneCamera::FixedUpdate() {
  auto* target = _followTarget.Get();
  if (!target || !IsActive()) return;
  TryLookAtPoint(target->position());
}

}  // namespace fortfire
