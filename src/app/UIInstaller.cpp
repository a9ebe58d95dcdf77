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
  container.BindInstance<UIFade>(_uiFade.Get());
  container.BindInstance<platform::Canvas>(_canvas.Get());
  container.BindInstance<StartGameButton>(_startGameButton.Get());
  container.BindInstance<LevelsDisplay>(_levelsDisplay.Get());
  container.BindInstance<RestartButton>(_restartButton.Get());
}

}  // namespace fortfire
