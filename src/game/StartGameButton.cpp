/*
 * Hands a press of the button to TryStartGame on the injected controller, through a handler that
 * Awake subscribes against this component. With either reference unset the press, or the
 * subscription, does nothing.
 */
#include "game/StartGameButton.h"

#include "game/GameStateController.h"
#include "platform/data/Reflect.h"
#include "platform/ui/Button.h"

namespace fortfire {

PLATFORM_COMPONENT(StartGameButton);

void StartGameButton::Describe(platform::Reflect<StartGameButton>& r) {
  r.Base<UIPanel>();
  r.Field("_button", &StartGameButton::_button);
  r.Inject(&StartGameButton::_gameStateController, "_gameStateController");
  r.Handler("OnClick", &StartGameButton::OnClick);
}

void StartGameButton::Awake() {
  if (_button) _button->onClick.Subscribe(*this, [this] { OnClick(); });
}

void StartGameButton::OnClick() {
  if (_gameStateController) _gameStateController->TryStartGame();
}

}  // namespace fortfire
