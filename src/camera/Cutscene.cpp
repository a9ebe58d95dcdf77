/*
 * Swaps the battle view for a timed cutscene and back. StartScene hides the listed panels, shows
 * the frames, hands the view to the cutscene camera and sets a timer. StopScene, reached from that
 * timer or called directly, brings the panels and the battle camera back and then runs the
 * callback. Both check _isShowing, so a second start or stop changes nothing.
 */
#include "camera/Cutscene.h"

#include "camera/CameraController.h"
#include "camera/CutsceneCamera.h"
#include "ui/CutsceneFrames.h"
#include "platform/data/Reflect.h"
#include "ui/UIPanel.h"

namespace fortfire {

PLATFORM_COMPONENT(Cutscene);

namespace {
constexpr size_t HIDED_PANELS_CAPACITY = 5;
}

void Cutscene::Describe(platform::Reflect<Cutscene>& r) {
  r.Field("_hidingPanels", &Cutscene::_hidingPanels);
  r.Inject(&Cutscene::_frames, "_frames");
  r.Inject(&Cutscene::_cameraController, "_cameraController");
  r.Inject(&Cutscene::_cutsceneCamera, "_cutsceneCamera");
  r.Property("IsShowing", &Cutscene::IsShowing);
}

void Cutscene::Start() {
  if (auto* camera = _cutsceneCamera.Get()) camera->SetShowing(false);
}

void Cutscene::StartScene(platform::Transform* lookTarget, float duration, std::function<void()> onComplete) {
  if (_isShowing) return;
  HideUIPanels();
  if (auto* frames = _frames.Get()) frames->Show();
  if (auto* camera = _cameraController.Get()) camera->SetIsActive(false);
  if (auto* camera = _cutsceneCamera.Get()) camera->SetShowing(true);
  if (auto* camera = _cutsceneCamera.Get()) camera->SetFollowTarget(lookTarget);
  _completeAction = std::move(onComplete);
  _isShowing = true;
  Invoke([this] { StopScene(); }, duration);
}

void Cutscene::StopScene() {
  if (!_isShowing) return;
  // After an early stop the timer is still pending; left alone, it could end the next scene too
  // soon.
  CancelInvokes();
  ShowHidedUI();
  if (auto* frames = _frames.Get()) frames->Hide();
  if (auto* camera = _cutsceneCamera.Get()) camera->SetShowing(false);
  if (auto* camera = _cameraController.Get()) camera->SetIsActive(true);
  // The scene is over before the caller hears of it, so the callback may start the next one.
  _isShowing = false;
  // Taken out before the call, because the callback may call StartScene, which stores a new
  // _completeAction.
  auto complete = std::move(_completeAction);
  _completeAction = nullptr;
  if (complete) complete();
}

void Cutscene::HideUIPanels() {
  if (_hidedPanels.capacity() == 0) _hidedPanels.reserve(HIDED_PANELS_CAPACITY);
  for (auto& panel : _hidingPanels) TryHideUIPanel(panel.Get());
}

void Cutscene::TryHideUIPanel(UIPanel* panel) {
  // Only panels showing now are recorded, so one that was already hidden stays hidden afterwards.
  if (!panel || !panel->IsShowing()) return;
  (void)panel->TryHide(true);
  _hidedPanels.emplace_back(panel);
}

void Cutscene::ShowHidedUI() {
  for (auto& panel : _hidedPanels)
    if (auto* p = panel.Get()) (void)p->TryShow(true);
  _hidedPanels.clear();
}

}  // namespace fortfire
