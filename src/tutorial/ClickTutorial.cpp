#include "tutorial/ClickTutorial.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "tutorial/ITutorialPointer.h"

namespace fortfire {

ClickTutorial::ClickTutorial(TutorialController& controller, platform::Event<>& completeAction,
                             const TutorialButton& button, std::function<void()> callback)
    : Tutorial(controller, completeAction, std::move(callback)), _button(button) {}

void ClickTutorial::Start() {
  if (Playing()) return;
  Tutorial::Start();
  if (auto* pointer = Pointer()) {
    pointer->TryShow(true);
    // The finger presses only once it is over the button, and only while this step plays.
    auto arrived = [this] {
      if (Playing())
        if (auto* p = Pointer()) p->SetClickAnimation(true);
    };
    // An interface button is found through its rect on screen, not through a world camera.
    if (const platform::RectTransform* element = _button.ClickElement())
      pointer->MoveToElement(*element, arrived);
    else
      pointer->MoveToPosition(platform::Vector3(_button.ClickPoint(), 0.0f), arrived, false);
  }
  Allow(_button.Button());
}

bool ClickTutorial::ButtonReacts() const {
  auto* button = _button.Button();
  return button && button->isActiveAndEnabled() && button->IsInteractable();
}

void ClickTutorial::OnEnd() {
  if (auto* pointer = Pointer()) pointer->SetClickAnimation(false);
}

}  // namespace fortfire
