/*
 * Ties the on-screen panels of the main scene to their data keys and binds the game state panels,
 * which no field refers to. The panels are reachable both by their class and by the interface.
 */
#include "app/UIInstaller.h"

#include "ui/GameStatePanels.h"
#include "ui/CutsceneFrames.h"
#include "ui/HealthBarsHolder.h"
#include "ui/LevelsDisplay.h"
#include "ui/RestartButton.h"
#include "ui/StartGameButton.h"
#include "platform/data/Reflect.h"
#include "platform/ui/Canvas.h"
#include "ui/UIFade.h"

namespace fortfire {

PLATFORM_COMPONENT(UIInstaller);

void UIInstaller::Describe(platform::Reflect<UIInstaller>& r) {
  r.BoundField("_uiFade", &UIInstaller::_uiFade);
  r.BoundField("_canvas", &UIInstaller::_canvas);
  r.BoundField("_startGameButton", &UIInstaller::_startGameButton);
  r.BoundField("_levelsDisplay", &UIInstaller::_levelsDisplay);
  r.BoundField("_restartButton", &UIInstaller::_restartButton);
  r.BoundField("_healthBarsHolder", &UIInstaller::_healthBarsHolder);
  r.BoundField("_cutsceneFrames", &UIInstaller::_cutsceneFrames);
}

void UIInstaller::InstallBindings(platform::Container& container) {
  container.BindSingle<GameStatePanels>();
  // The class has to be bound first, because this line resolves it to get the object that the
  // interface will stand for.
  container.BindInstance<IGameStatePanels>(container.TryResolve<GameStatePanels>(), "UIInstaller (game state panels)");
}

}  // namespace fortfire
