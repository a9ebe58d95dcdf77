#include "app/ServicesInstaller.h"

#include "control/InputHandler.h"
#include "game/GameStateController.h"
#include "game/LevelsManager.h"
#include "platform/data/Reflect.h"
#include "services/Vibration.h"

namespace fortfire {

PLATFORM_COMPONENT(ServicesInstaller);

void ServicesInstaller::Describe(platform::Reflect<ServicesInstaller>& r) {
  r.Field("_inputHandler", &ServicesInstaller::_inputHandler);
  r.Field("_gameStateController", &ServicesInstaller::_gameStateController);
  r.Field("_levelsManager", &ServicesInstaller::_levelsManager);
}

void ServicesInstaller::InstallBindings(platform::Container& container) {
  BindInstanceField(container, _inputHandler, "_inputHandler");
  BindInstanceField(container, _gameStateController, "_gameStateController");
  BindInstanceField(container, _levelsManager, "_levelsManager");
  container.BindSingle<Vibration>();
  // Hits reach vibration through Vibration::Instance(), never through injection, so it has to
  // exist from the start of the scene rather than on a first request that never comes.
  container.TryResolve<Vibration>();
}

}  // namespace fortfire
