#pragma once
#include "control/GameActions.h"
#include "platform/core/Behaviour.h"

namespace platform { template <class T> class Reflect; }

namespace fortfire {

// Presses the button on its own object, as a tap would, when the player asks for its action
// from the keyboard or a controller (Enter on the start button, the left shoulder on buy). Only
// a button a finger could press now takes it (on screen, interactable, nothing over it), and
// one press presses one button.
class ActionButton : public platform::Behaviour {
 public:
  static void Describe(platform::Reflect<ActionButton>& r);

  void Update() override;

  GameAction Action() const { return _action; }
  void SetAction(GameAction action) { _action = action; }

 private:
  GameAction _action = GameAction::Confirm;
};

}  // namespace fortfire
