#include "app/ServicesInstaller.h"

#include "battle/TrajectoryHelper.h"
#include "camera/Cutscene.h"
#include "control/InputHandler.h"
#include "game/GameStateController.h"
#include "game/LevelsManager.h"
#include "platform/data/Reflect.h"
#include "services/ShadowsSetting.h"
#include "services/Vibration.h"

namespace fortfire {

PLATFORM_COMPONENT(ServicesInstaller);

void ServicesInstaller::Describe(platform::Reflect<ServicesInstaller>& r) {
  r.Field("_inputHandler", &ServicesInstaller::_inputHandler);
  r.Field("_gameStateController", &ServicesInstaller::_gameStateController);
  r.Field("_levelsManager", &ServicesInstaller::_levelsManager);
  r.Field("_cutscene", &ServicesInstaller::_cutscene);
  r.Field("_trajectoryHelper", &ServicesInstaller::_trajectoryHelper);
}

void ServicesInstaller::InstallBindings(platform::Container& container) {
  BindInstanceField(container, _inputHandler, "_inputHandler");
  BindInstanceField(container, _gameStateController, "_gameStateController");
  BindInstanceField(container, _levelsManager, "_levelsManager");
  // Below the game folder the two are known by their contracts.
  container.BindInstance<IGameState>(_gameStateController.Get(), "ServicesInstaller (field _gameStateController)");
  container.BindInstance<IGameOutcome>(_gameStateController.Get(), "ServicesInstaller (field _gameStateController)");
  container.BindInstance<ICurrentLevel>(_levelsManager.Get(), "ServicesInstaller (field _levelsManager)");
  BindInstanceField(container, _cutscene, "_cutscene");
  BindInstanceField(container, _trajectoryHelper, "_trajectoryHelper");
  container.BindSingle<Vibration>();
  // Hits reach vibration through Vibration::Instance(), never through injection, so it has to
  // exist from the start of the scene rather than on a first request that never comes.
  container.TryResolve<Vibration>();
  // The stored choice reaches the renderer as the scene is composed, before its first frame.
  container.BindSingle<ShadowsSetting>();
  container.TryResolve<ShadowsSetting>();
}

}  // namespace fortfire
