#include "control/ActionButton.h"

#include "platform/data/Reflect.h"
#include "platform/ui/Button.h"

namespace fortfire {

PLATFORM_COMPONENT(ActionButton);

void ActionButton::Describe(platform::Reflect<ActionButton>& r) { r.Field("_action", &ActionButton::_action); }

void ActionButton::Update() {
  if (!GameActions::WasTriggered(_action)) return;
  auto* button = GetComponent<platform::Button>();
  // A key stands in for a finger: a button under an open card is out of its reach too, and two
  // screens that both show a button for one action must not both go on from one press.
  if (button && button->IsInteractable() && button->IsUncovered() && GameActions::TryTake(_action))
    button->Click();
}

}  // namespace fortfire
