/*
 * Waits in the background for a quiet stretch of the menu and then opens the rating panel. Awake
 * decides from the stored flag and the level number whether to wait at all, and the routine it
 * starts polls IsCalm once a frame until the calm time adds up.
 */
#include "ui/RateUsController.h"

#include "game/GameStateController.h"
#include "game/LevelsManager.h"
#include "platform/data/Reflect.h"
#include "platform/di/Container.h"
#include "platform/routine/Time.h"
#include "platform/services/PlatformServices.h"
#include "tutorial/TutorialController.h"
#include "ui/RateUsUI.h"

namespace fortfire {

PLATFORM_COMPONENT(RateUsController);

void RateUsController::Describe(platform::Reflect<RateUsController>& r) {
  r.Field("_showingDelay", &RateUsController::_showingDelay);
  r.Field("_ui", &RateUsController::_ui);
  r.Field("_blockingPanels", &RateUsController::_blockingPanels);
  r.Inject(&RateUsController::_gameStateController, "_gameStateController");
  r.Inject(&RateUsController::_levelsManager, "_levelsManager");
  r.Inject(&RateUsController::_container, "_container");
  r.Property("IsCalm", &RateUsController::IsCalm);
}

void RateUsController::Awake() {
  if (platform::Settings().GetInt(WATCHED_KEY, FALSE_VALUE) == TRUE_VALUE) return;
  // The first level is behind the player once it has been won; a loss keeps the question.
  if (_levelsManager->PlayingLevel() <= 1) return;
  StartRoutine(AskWhenCalmRoutine());
}

bool RateUsController::IsCalm() const {
  auto* state = _gameStateController.Get();
  // Without a state controller the menu counts as not calm, so the question keeps waiting.
  if (!state || state->IsPlaying() || state->IsEnded()) return false;
  for (auto& panel : _blockingPanels)
    if (auto* p = panel.Get(); p && p->IsShowing()) return false;
  if (auto* lessons = _container ? _container->TryResolve<TutorialController>() : nullptr)
    if (lessons->IsPlaying()) return false;
  return true;
}

platform::Routine RateUsController::AskWhenCalmRoutine() {
  float calm = 0;
  while (calm < _showingDelay) {
    co_await platform::NextFrame();
    // One busy frame throws the count away: with a delay of 3, a panel that opens after 2.9
    // seconds means a full 3 seconds more once it has closed.
    calm = IsCalm() ? calm + platform::Time::deltaTime() : 0.0f;
  }
  if (auto* ui = _ui.Get()) ui->Show(true);
  // Stored after the wait, so leaving the menu earlier lets a later Awake ask again.
  platform::Settings().SetInt(WATCHED_KEY, TRUE_VALUE);
}

}  // namespace fortfire
