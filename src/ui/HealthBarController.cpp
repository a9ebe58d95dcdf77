/*
 * Gives a living object a health bar and moves it over that object on screen. Awake makes the bar
 * from the template and subscribes to the health; a change then shows the bar, fills it and
 * restarts the countdown that hides it. LateUpdate works apart from this: each frame it projects
 * the object's position and fades the bar out when there is no valid place for it. Showing and
 * placing are thus separate, and a bar can be shown yet transparent.
 */
#include "ui/HealthBarController.h"

#include "ui/HealthBarsHolder.h"
#include "contracts/IAlive.h"
#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/data/Reflect.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenSpace.h"
#include "ui/UIBar.h"

namespace fortfire {

PLATFORM_COMPONENT(HealthBarController);

void HealthBarController::Describe(platform::Reflect<HealthBarController>& r) {
  r.Field("_healthBarTemplate", &HealthBarController::_healthBarTemplate);
  r.Field("_offset", &HealthBarController::_offset);
  r.Field("_hideDelay", &HealthBarController::_hideDelay);
  r.Inject(&HealthBarController::_container, "_container");
  r.Property("IsPlaced", &HealthBarController::IsPlaced);
}

void HealthBarController::Awake() {
  _camera = platform::Camera::main();
  _health = GetComponent<IAlive>();
  if (!_health) {
    platform::Log::Warning("[HealthBar] {0}: no health on this object; no bar is shown", gameObject().Path());
    return;
  }
  // The holder is part of the battle interface; scenes without one (tools, tests of a single
  // unit) simply show no bars.
  auto* holder = _container ? _container->TryResolve<HealthBarsHolder>() : nullptr;
  if (holder && _healthBarTemplate) {
    if (auto* object = _container->Instantiate(_healthBarTemplate, &holder->transform())) {
      auto* bar = object->GetComponent<UIBar>();
      if (!bar) {
        platform::Log::Warning("[HealthBar] {0}: the template {1} has no bar", gameObject().Path(),
                               _healthBarTemplate.path());
        // Without this the useless copy would stay under the holder, since nothing else keeps a
        // reference to it.
        platform::Destroy(*object);
      } else {
        SetBar(bar);
      }
    }
  }
  // Subscribes even when no bar was made, so that one handed over later through SetBar works as
  // well.
  _health->OnHealthChangedEvent.Subscribe(this, &HealthBarController::OnHealthChanged);
  _health->OnDeadEvent.Subscribe(this, &HealthBarController::Hide);
}

void HealthBarController::SetBar(UIBar* bar) {
  _bar = bar;
  // Cleared first, so that a null bar does not leave the previous bar's group behind. A bar
  // without a canvas group is given one, because PlaceBar fades through it.
  _barGroup.Reset();
  if (!bar) return;
  auto* group = bar->GetComponent<platform::CanvasGroup>();
  _barGroup = group ? group : &bar->gameObject().AddComponent<platform::CanvasGroup>();
}

void HealthBarController::Start() {
  // The bar starts out of sight, without an animation, until the first change of health.
  if (auto* bar = _bar.Get()) (void)bar->TryHide(false);
}

void HealthBarController::OnHealthChanged() {
  if (!_listening) return;
  auto* health = _health.Get();
  // After a killing blow there is nothing left to show.
  if (!health || health->IsDead()) return;
  ShowAndHide();
  Refresh();
}

void HealthBarController::ShowAndHide() {
  auto* bar = _bar.Get();
  if (!bar) return;
  (void)bar->TryShow(true);
  // Drops the running countdown so that the delay counts from the latest change: with a delay of
  // 1.5 seconds, hits at 0 and 1 hide the bar at 2.5, not at 1.5.
  StopAllRoutines();
  StartRoutine(HideBarRoutine());
}

platform::Routine HealthBarController::HideBarRoutine() {
  co_await platform::WaitForSeconds(_hideDelay);
  Hide();
}

void HealthBarController::Refresh() {
  auto* bar = _bar.Get();
  auto* health = _health.Get();
  if (!bar || !health) return;
  // The casts keep the fraction that a division of whole numbers would lose: 30 of 120 fills 0.25
  // of the bar.
  bar->SetFillAmount(static_cast<float>(health->Health()) / static_cast<float>(health->MaxHealth()));
}

void HealthBarController::Hide() {
  // On death this cancels the pending countdown. It also runs as the last step of that countdown,
  // where nothing is left to do afterwards.
  StopAllRoutines();
  if (auto* bar = _bar.Get()) (void)bar->TryHide(true);
}

platform::Camera* HealthBarController::ViewCamera() {
  // A unit made while no main camera is live (during a cutscene) takes it once it is back.
  if (!_camera) _camera = platform::Camera::main();
  // A camera that is only switched off stays cached and gives null, so the bar is faded until it
  // is enabled again.
  auto* camera = _camera.Get();
  return camera && camera->isActiveAndEnabled() ? camera : nullptr;
}

// Runs after the frame's updates, so the bar follows where the object ended up rather than where
// it was.
void HealthBarController::LateUpdate() {
  _listening = true;
  PlaceBar();
}

void HealthBarController::PlaceBar() {
  auto* bar = _bar.Get();
  if (!bar) return;
  auto* rect = bar->GetComponent<platform::RectTransform>();
  auto* camera = ViewCamera();
  // Stays empty without a rect or a usable camera. The point lies _offset above the object along
  // the world's up axis: at height 2 with an offset of 1.5 it is at 3.5.
  std::optional<platform::Vector2> anchored;
  if (rect && camera)
    anchored = platform::AnchoredPositionAtWorldPoint(*rect, *camera,
                                                      transform().position() + platform::Vector3(0, 1, 0) * _offset);
  _placed = anchored.has_value();
  // Without a valid point the old position is kept and only the alpha changes.
  if (_placed) rect->SetAnchoredPosition(*anchored);
  // Behind the camera the projection would mirror the bar onto the screen: it is faded out.
  if (auto* group = _barGroup.Get()) group->SetAlpha(_placed ? 1.0f : 0.0f);
}

void HealthBarController::OnDestroy() {
  // The bar is a child of the holder, not of this object, so it would outlive it if it were not
  // destroyed here.
  if (auto* bar = _bar.Get()) platform::Destroy(bar->gameObject());
}

}  // namespace fortfire
