/*
 * Declares the installer that references the main scene's panels, canvas and buttons. The
 * references are filled from the designer data under the keys that Describe gives them.
 */
#pragma once
#include "platform/core/Ref.h"
#include "platform/di/Installer.h"

namespace platform {
// Ref fields and the Describe signature need only the names, so the full UI headers stay in the
// .cpp.
template <class T> class Reflect;
class Canvas;
}  // namespace platform

namespace fortfire {

class StartGameButton;
class LevelsDisplay;
class RestartButton;
class UIFade;
class HealthBarsHolder;
class CutsceneFrames;

// Binds the main scene's on-screen panels.
class UIInstaller : public platform::MonoInstaller {
 public:
  static void Describe(platform::Reflect<UIInstaller>& r);

 private:
  platform::Ref<UIFade> _uiFade;
  platform::Ref<platform::Canvas> _canvas;
  platform::Ref<StartGameButton> _startGameButton;
  platform::Ref<LevelsDisplay> _levelsDisplay;
  platform::Ref<RestartButton> _restartButton;
  platform::Ref<HealthBarsHolder> _healthBarsHolder;
  platform::Ref<CutsceneFrames> _cutsceneFrames;
};

}  // namespace fortfire
