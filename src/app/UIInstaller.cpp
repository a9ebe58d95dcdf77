#include "app/UIInstaller.h"

#include "game/LevelsDisplay.h"
#include "game/RestartButton.h"
#include "game/StartGameButton.h"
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
}

void UIInstaller::InstallBindings(platform::Container& container) {
  BindInstanceField(container, _uiFade, "_uiFade");
  BindInstanceField(container, _canvas, "_canvas");
  BindInstanceField(container, _startGameButton, "_startGameButton");
  BindInstanceField(container, _levelsDisplay, "_levelsDisplay");
  BindInstanceField(container, _restartButton, "_restartButton");
}

}  // namespace fortfire
