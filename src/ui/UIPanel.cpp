/*
 * Shows and hides a panel by switching its content object, with an optional animation on either
 * side. The Try variants act only on a change of state and report whether they acted, while Show
 * and Hide act unconditionally. The delayed variants share one routine that ends in the same Show
 * and Hide, so subclass overrides apply there too.
 */
#include "ui/UIPanel.h"

#include "effects/CustomAnimation.h"
#include "platform/app/Engine.h"
#include "platform/core/Scene.h"
#include "platform/data/Reflect.h"

namespace fortfire {

void UIPanel::Describe(platform::Reflect<UIPanel>& r) {
  r.Field("_content", &UIPanel::_content);
  r.Field("_showAnimation", &UIPanel::_showAnimation);
  r.Field("_hideAnimation", &UIPanel::_hideAnimation);
  r.Property("IsShowing", &UIPanel::IsShowing);
  // For buttons in the designer data that close a simple panel.
  r.Handler("Hide", static_cast<void (UIPanel::*)()>(&UIPanel::Hide));
}

PLATFORM_COMPONENT(UIPanel);

bool UIPanel::TryShow(bool animation) {
  if (IsShowing()) return false;
  Show(animation);
  return true;
}

bool UIPanel::TryHide(bool animation) {
  if (!IsShowing()) return false;
  Hide(animation);
  return true;
}

void UIPanel::Show(bool animation) {
  // Activated before the animation starts, so that it plays on content that is already switched
  // on.
  if (auto* content = _content.Get()) content->SetActive(true);
  if (animation) {
    if (auto* show = _showAnimation.Get()) show->Play(nullptr);
  }
}

void UIPanel::Hide(bool animation) {
  CustomAnimation* hide = _hideAnimation.Get();
  if (!animation || !hide) {
    if (auto* content = _content.Get()) content->SetActive(false);
    return;
  }
  // The content stays on until the hide animation has played out.
  platform::Ref<platform::GameObject> content = _content;
  // The callback holds its own reference to the content instead of the panel, and looks it up
  // again because the object may be gone when the animation ends. Until then IsShowing can still
  // be true.
  hide->Play([content] {
    if (auto* c = content.Get()) c->SetActive(false);
  });
}

void UIPanel::ShowAfter(float delay, bool animation) { StartDelayed(delay, true, animation); }

void UIPanel::HideAfter(float delay, bool animation) { StartDelayed(delay, false, animation); }

bool UIPanel::IsShowing() const {
  auto* content = _content.Get();
  // An inactive parent also counts as not showing, even if the content's own switch is on; TryHide
  // then returns false and leaves that switch alone.
  return content && content->activeInHierarchy();
}

void UIPanel::SetShowAnimation(CustomAnimation* animation) { _showAnimation.Reset(animation); }

void UIPanel::SetHideAnimation(CustomAnimation* animation) { _hideAnimation.Reset(animation); }

void UIPanel::StartDelayed(float delay, bool show, bool animation) {
  // The fraction is cut off: 0.25 gives 250 ms, while 0.0004 gives 0 and acts at once, as a
  // negative delay does.
  const int milliseconds = static_cast<int>(delay * 1000.0f);
  if (milliseconds <= 0) {
    if (show) Show(animation); else Hide(animation);
    return;
  }
  // Owned by the scene: the wait outlives this panel's own state changes, not the level.
  auto routine = DelayedShow(platform::Ref<UIPanel>(this), milliseconds, show, animation);
  if (auto* scene = gameObject().scene()) {
    scene->StartAsync(std::move(routine));
  } else {
    platform::Engine::Get().Routines().Start(std::move(routine), LifeToken(), this);
  }
}

// Static, with the panel passed as a reference held by value, so the waiting routine never relies
// on `this`; a panel gone by the end of the wait is skipped.
platform::Routine UIPanel::DelayedShow(platform::Ref<UIPanel> panel, int milliseconds, bool show,
                                       bool animation) {
  co_await platform::Delay(milliseconds);
  if (auto* p = panel.Get()) {
    if (show) p->Show(animation); else p->Hide(animation);
  }
}

}  // namespace fortfire
