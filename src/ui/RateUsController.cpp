#include "ui/RateUsController.h"

#include "game/GameStateController.h"
#include "game/LevelsManager.h"
#include "platform/data/Reflect.h"
#include "platform/services/PlatformServices.h"
#include "ui/RateUsUI.h"

namespace fortfire {

PLATFORM_COMPONENT(RateUsController);

void RateUsController::Describe(platform::Reflect<RateUsController>& r) {
  r.Field("_showingDelay", &RateUsController::_showingDelay);
  r.Field("_ui", &RateUsController::_ui);
  r.Inject(&RateUsController::_gameStateController, "_gameStateController");
  r.Inject(&RateUsController::_levelsManager, "_levelsManager");
}

void RateUsController::Awake() {
  if (_levelsManager->PlayingLevel() != 1) return;
  if (platform::Settings().GetInt(WATCHED_KEY, FALSE_VALUE) == TRUE_VALUE) return;
  _gameStateController->OnGameEndedEvent.Subscribe(this, &RateUsController::Show);
}

void RateUsController::Show() {
  // Ask a player who has just won, never one who has just lost: a loss keeps the question for
  // a later win of the same level.
  if (!_gameStateController->IsWined()) return;
  platform::Ref<RateUsUI> ui = _ui;
  Invoke([ui] {
    if (auto* panel = ui.Get()) panel->Show(true);
  }, _showingDelay);
  platform::Settings().SetInt(WATCHED_KEY, TRUE_VALUE);
  _gameStateController->OnGameEndedEvent.Unsubscribe(this, &RateUsController::Show);
}

}  // namespace fortfire
