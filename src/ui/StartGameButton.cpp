/*
 * Starts the game on a click and shows the button only while the player's fortress has units.
 * Start finds the fortress and subscribes to its unit changes, and each change runs Refresh. Once
 * the game is playing or has ended, Refresh leaves the button alone.
 */
#include "ui/StartGameButton.h"

#include "battle/FortressesHolder.h"
#include "fortress/Fortress.h"
#include "game/GameStateController.h"
#include "platform/di/Container.h"
#include "platform/data/Reflect.h"
#include "platform/ui/Button.h"

namespace fortfire {

PLATFORM_COMPONENT(StartGameButton);

void StartGameButton::Describe(platform::Reflect<StartGameButton>& r) {
  r.Base<UIPanel>();
  r.Field("_button", &StartGameButton::_button);
  r.Inject(&StartGameButton::_gameStateController, "_gameStateController");
  r.Inject(&StartGameButton::_container, "_container");
  r.Handler("OnClick", &StartGameButton::OnClick);
}

void StartGameButton::Awake() {
  if (_button) _button->onClick.Subscribe(*this, [this] { OnClick(); });
}

Fortress* StartGameButton::PlayerFortress() const {
  return _fortressesHolder ? _fortressesHolder->PlayerFortress() : nullptr;
}

void StartGameButton::Start() {
  // Must come before PlayerFortress(), which gives null until the holder is found.
  if (_container) _fortressesHolder = _container->TryResolve<FortressesHolder>();
  auto* fortress = PlayerFortress();
  if (!fortress) return;
  fortress->OnUnitsChangedEvent.Subscribe(*this, [this] { Refresh(); });
  // Settles the first look, as no change event may have come yet.
  if (fortress->Units().empty()) TryHide(true);
}

void StartGameButton::Refresh() {
  // Units lost or gained in battle must not bring the button back.
  if (_gameStateController && (_gameStateController->IsPlaying() || _gameStateController->IsEnded())) return;
  auto* fortress = PlayerFortress();
  if (!fortress) return;
  if (fortress->Units().empty())
    TryHide(true);
  else
    TryShow(true);
}

void StartGameButton::OnClick() {
  if (_gameStateController) _gameStateController->TryStartGame();
}

}  // namespace fortfire
