/*
 * Declares the installer for the main scene's game services. Some are scene components referenced
 * by the fields, others are created through the container.
 */
#pragma once
#include "platform/core/Ref.h"
#include "platform/di/Installer.h"

namespace platform { template <class T> class Reflect; }

namespace fortfire {

class InputHandler;
class GameStateController;
class LevelsManager;
class Cutscene;
class TrajectoryHelper;

// Binds the main scene's game services, one main-scene load long.
class ServicesInstaller : public platform::MonoInstaller {
 public:
  static void Describe(platform::Reflect<ServicesInstaller>& r);
  // Covers the services without a field. Vibration and ShadowsSetting are also resolved on the
  // spot, so they do not wait for a first request.
  void InstallBindings(platform::Container& container) override;

 private:
  platform::Ref<InputHandler> _inputHandler;
  platform::Ref<GameStateController> _gameStateController;
  platform::Ref<LevelsManager> _levelsManager;
  platform::Ref<Cutscene> _cutscene;
  platform::Ref<TrajectoryHelper> _trajectoryHelper;
};

}  // namespace fortfire
