#pragma once
#include <concepts>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"

namespace platform { template <class T> class Reflect; }

namespace fortfire {

class CustomAnimation;

// The base of every on-screen element that is shown and hidden: it switches its content
// object on and off, optionally through show and hide animations.
class UIPanel : public platform::Behaviour {
 public:
  static void Describe(platform::Reflect<UIPanel>& r);

  virtual bool TryShow(bool animation);
  virtual bool TryHide(bool animation);
  virtual void Show(bool animation);
  virtual void Show() { Show(true); }
  virtual void Hide(bool animation);
  virtual void Hide() { Hide(true); }
  // A number where a bool is wanted would show or hide at once: a delay goes to ShowAfter or
  // HideAfter.
  template <std::floating_point F> void Show(F) = delete;
  template <std::floating_point F> void Hide(F) = delete;

  // Wait `delay` seconds (as whole milliseconds) on the scene's timer, then Show/Hide(animation)
  // whatever the panel's state is by then. Nothing cancels a pending call; a delay of 0 acts
  // inside the call.
  void ShowAfter(float delay, bool animation);
  void HideAfter(float delay, bool animation);

  // Showing while the content is set and active in the hierarchy.
  bool IsShowing() const;
  platform::GameObject* Content() const { return _content.Get(); }

  // Scene set-up from code (tests, screens built in code).
  void SetContent(platform::GameObject* content) { _content.Reset(content); }
  void SetShowAnimation(CustomAnimation* animation);
  void SetHideAnimation(CustomAnimation* animation);

 protected:
  platform::Ref<platform::GameObject> _content;
  platform::Ref<CustomAnimation> _showAnimation;
  platform::Ref<CustomAnimation> _hideAnimation;

 private:
  static platform::Routine DelayedShow(platform::Ref<UIPanel> panel, int milliseconds, bool show,
                                       bool animation);
  void StartDelayed(float delay, bool show, bool animation);
};

}  // namespace fortfire
