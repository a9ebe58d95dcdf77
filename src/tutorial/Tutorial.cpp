#include "tutorial/Tutorial.h"

#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "tutorial/TutorialController.h"

namespace fortfire {

Tutorial::Tutorial(TutorialController& controller, platform::Event<>& completeAction, std::function<void()> callback)
    : _controller(&controller), _callback(std::move(callback)) {
  if (auto* scene = controller.gameObject().scene())
    for (auto* button : scene->FindObjectsOfType<platform::Button>(true)) _buttons.emplace_back(button);
  // Held by the controller's life: the steps die with it, so an event raised later by an
  // object of another load never reaches a step that is gone.
  completeAction.Subscribe(controller, [this] { Stop(); });
}

ITutorialPointer* Tutorial::Pointer() const { return _controller->Pointer(); }

void Tutorial::Start() {
  if (_playing) return;
  _playing = true;
  _complete = false;
  _abandoned = false;
  _wereEnabled.clear();
  for (auto& ref : _buttons) {
    auto* button = ref.Get();
    _wereEnabled.push_back(button && button->enabled());
    if (button) button->SetEnabled(false);
  }
}

void Tutorial::Allow(platform::Button* button) {
  if (!button) return;
  for (size_t i = 0; i < _buttons.size(); ++i)
    if (_buttons[i].Get() == button) {
      // A button that was off before the lesson stays off: the lesson does not switch it on.
      if (_wereEnabled[i]) button->SetEnabled(true);
      return;
    }
  button->SetEnabled(true);
}

void Tutorial::RestoreButtons() {
  for (size_t i = 0; i < _buttons.size() && i < _wereEnabled.size(); ++i)
    if (auto* button = _buttons[i].Get()) button->SetEnabled(_wereEnabled[i]);
}

void Tutorial::Stop() {
  if (!_playing) return;
  _complete = true;
  RestoreButtons();
  OnEnd();
  OnCompleteEvent.Raise();
  if (_callback) _callback();
  _playing = false;
}

void Tutorial::Abandon() {
  if (!_playing) return;
  _abandoned = true;
  RestoreButtons();
  OnEnd();
  _playing = false;
}

}  // namespace fortfire
