#pragma once
#include "platform/core/Ref.h"
#include "ui/UIPanel.h"

namespace platform { class Button; }

namespace fortfire {

class GameStateController;

// The menu's start button: starts the battle.
class StartGameButton : public UIPanel {
 public:
  static void Describe(platform::Reflect<StartGameButton>& r);

  void Awake() override;
  void OnClick();

 private:
  platform::Ref<platform::Button> _button;
  platform::Ref<GameStateController> _gameStateController;
};

}  // namespace fortfire
