/*
 * Ties a hint panel to the battle's course: the game's start shows it, and a press or the game's
 * end hides it. The press subscription lives only from Show to Hide, while the two game
 * subscriptions are made once in Start.
 */
#include "ui/BaseTutorial.h"

#include "contracts/ICurrentLevel.h"
#include "contracts/IGameState.h"
#include "control/InputHandler.h"
#include "platform/data/Reflect.h"

namespace fortfire {

PLATFORM_COMPONENT(BaseTutorial);

void BaseTutorial::Describe(platform::Reflect<BaseTutorial>& r) {
  r.Base<UIPanel>();
  r.Inject(&BaseTutorial::_gameStateController, "_gameStateController");
  r.Inject(&BaseTutorial::_inputHandler, "_inputHandler");
  r.Inject(&BaseTutorial::_levelsManager, "_levelsManager");
  r.Property("CanShow", &BaseTutorial::CanShow);
}

void BaseTutorial::Start() {
  auto* state = _gameStateController.Get();
  if (!state || CurrentLevelType(_levelsManager.Get(), LevelType::BossFight) != LevelType::Default) return;
  state->OnGameStartedEvent.Subscribe(*this, [this] { Show(true); });
  // A battle that ends before the first touch takes the hint away with it, so it never sits
  // over the result screens.
  state->OnGameEndedEvent.Subscribe(*this, [this] {
    if (IsShowing()) Hide(true);
  });
}

void BaseTutorial::Show(bool animation) {
  // Clearing the flag blocks later shows only; a hint already on screen stays until Hide.
  if (!_canShow) return;
  UIPanel::Show(animation);
  auto* input = _inputHandler.Get();
  // A second Show while already listening must not subscribe again, since only one token is kept
  // for Hide to release.
  if (!input || _listenedInput) return;
  _listenedInput = input;
  _pressedToken = input->OnPressedEvent.Subscribe(*this, [this] { Hide(true); });
}

void BaseTutorial::Hide(bool animation) {
  UIPanel::Hide(animation);
  if (auto* input = _listenedInput.Get()) input->OnPressedEvent.Unsubscribe(_pressedToken);
  // Emptied so that the next Show subscribes afresh.
  _listenedInput = nullptr;
}

}  // namespace fortfire
