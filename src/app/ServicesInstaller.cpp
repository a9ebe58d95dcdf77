#include "app/ServicesInstaller.h"

#include "battle/TrajectoryHelper.h"
#include "camera/Cutscene.h"
#include "control/InputHandler.h"
#include "game/GamePause.h"
#include "game/GameStateController.h"
#include "game/LevelsManager.h"
#include "platform/data/Reflect.h"
#include "services/ShadowsSetting.h"
#include "services/Vibration.h"

namespace fortfire {

PLATFORM_COMPONENT(ServicesInstaller);

void ServicesInstaller::Describe(platform::Reflect<ServicesInstaller>& r) {
  r.BoundField("_inputHandler", &ServicesInstaller::_inputHandler);
  // Below the game folder the game state and the level list are known by their contracts.
  r.BoundField<GameStateController, IGameState, IGameOutcome>("_gameStateController",
                                                              &ServicesInstaller::_gameStateController);
  r.BoundField<LevelsManager, ICurrentLevel>("_levelsManager", &ServicesInstaller::_levelsManager);
  r.BoundField("_cutscene", &ServicesInstaller::_cutscene);
  r.BoundField("_trajectoryHelper", &ServicesInstaller::_trajectoryHelper);
}

void ServicesInstaller::InstallBindings(platform::Container& container) {
  container.BindSingle<Vibration>();
  // Hits reach vibration through Vibration::Instance(), never through injection, so it has to
  // exist from the start of the scene rather than on a first request that never comes.
  container.TryResolve<Vibration>();
  // The stored choice reaches the renderer as the scene is composed, before its first frame.
  container.BindSingle<ShadowsSetting>();
  container.TryResolve<ShadowsSetting>();
  // The settings card and the pause card stand the battle still through it.
  container.BindSingle<GamePause>();
}

}  // namespace fortfire
