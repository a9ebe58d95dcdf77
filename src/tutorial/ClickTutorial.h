#pragma once
#include "tutorial/Tutorial.h"
#include "tutorial/TutorialButton.h"

namespace fortfire {

// A step that points at one button and presses on it until the player presses it too; that
// button is the only one that reacts meanwhile.
class ClickTutorial : public Tutorial {
 public:
  ClickTutorial(TutorialController& controller, platform::Event<>& completeAction, const TutorialButton& button,
                std::function<void()> callback);

  void Start() override;
  // The button can take the player's press: shown, switched on and interactable.
  bool ButtonReacts() const;

 protected:
  void OnEnd() override;

 private:
  TutorialButton _button;
};

}  // namespace fortfire
