#pragma once
#include <functional>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform {
class Transform;
template <class T> class Reflect;
}  // namespace platform

namespace fortfire {

class CameraController;
class CutsceneCamera;
class CutsceneFrames;
class UIPanel;

// A short interlude on the cutscene camera: the battle interface steps aside, letterbox bars
// slide in, and after the given time everything comes back as it was and the caller is told.
//
//   _cutscene->StartScene(&helicopter.transform(), duration, [this] { OnCutsceneComplete(); });
class Cutscene : public platform::Behaviour {
 public:
  static void Describe(platform::Reflect<Cutscene>& r);

  void Start() override;

  // Watches `lookTarget` for `duration` seconds, then calls `onComplete` (which may be empty).
  // Ignored while a cutscene is showing: the running one keeps its own callback.
  void StartScene(platform::Transform* lookTarget, float duration, std::function<void()> onComplete);
  // Ends the cutscene now (the timer calls it too); the callback runs once. Nothing happens
  // when no cutscene is showing.
  void StopScene();

  bool IsShowing() const { return _isShowing; }

 private:
  void HideUIPanels();
  void TryHideUIPanel(UIPanel* panel);
  void ShowHidedUI();

  platform::Ref<CutsceneFrames> _frames;
  platform::Ref<CameraController> _cameraController;
  platform::Ref<CutsceneCamera> _cutsceneCamera;
  // The battle interface that steps aside, in the order it is tidied away.
  std::vector<platform::Ref<UIPanel>> _hidingPanels;
  std::vector<platform::Ref<UIPanel>> _hidedPanels;
  bool _isShowing = false;
  std::function<void()> _completeAction;
};

}  // namespace fortfire
