#include "control/ActionButton.h"

#include "platform/data/Reflect.h"
#include "platform/ui/Button.h"

namespace fortfire {

PLATFORM_COMPONENT(ActionButton);

void ActionButton::Describe(platform::Reflect<ActionButton>& r) { r.Field("_action", &ActionButton::_action); }

void ActionButton::Update() {
  if (!GameActions::WasTriggered(_action)) return;
  auto* button = GetComponent<platform::Button>();
  // Two screens that both show a button for one action (a card over a panel) must not both go
  // on from one key press.
  if (button && button->IsInteractable() && GameActions::TryTake(_action)) button->Click();
}

}  // namespace fortfire
