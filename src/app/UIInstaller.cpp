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
  r.Field("_uiFade", &UIInstaller::_uiFade);
  r.Field("_canvas", &UIInstaller::_canvas);
  r.Field("_startGameButton", &UIInstaller::_startGameButton);
  r.Field("_levelsDisplay", &UIInstaller::_levelsDisplay);
  r.Field("_restartButton", &UIInstaller::_restartButton);
  r.Field("_healthBarsHolder", &UIInstaller::_healthBarsHolder);
  r.Field("_cutsceneFrames", &UIInstaller::_cutsceneFrames);
}

void UIInstaller::InstallBindings(platform::Container& container) {
  BindInstanceField(container, _uiFade, "_uiFade");
  container.BindSingle<GameStatePanels>();
  container.BindInstance<IGameStatePanels>(container.TryResolve<GameStatePanels>(), "UIInstaller (game state panels)");
  BindInstanceField(container, _canvas, "_canvas");
  BindInstanceField(container, _startGameButton, "_startGameButton");
  BindInstanceField(container, _levelsDisplay, "_levelsDisplay");
  BindInstanceField(container, _restartButton, "_restartButton");
  BindInstanceField(container, _healthBarsHolder, "_healthBarsHolder");
  BindInstanceField(container, _cutsceneFrames, "_cutsceneFrames");
}

}  // namespace fortfire
