/*
 * Passes a click on to the level manager as a restart, and does nothing when no manager has been
 * injected.
 */
#include "ui/RestartButton.h"

#include "game/LevelsManager.h"
#include "platform/data/Reflect.h"

namespace fortfire {

PLATFORM_COMPONENT(RestartButton);

void RestartButton::Describe(platform::Reflect<RestartButton>& r) {
  r.Base<UIPanel>();
  r.Inject(&RestartButton::_levelsManager, "_levelsManager");
  r.Handler("OnClick", &RestartButton::OnClick);
}

void RestartButton::OnClick() {
  if (_levelsManager) _levelsManager->RestartLevel(true);
}

}  // namespace fortfire
