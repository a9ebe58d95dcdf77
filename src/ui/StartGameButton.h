#pragma once
#include "platform/core/Ref.h"
#include "ui/UIPanel.h"

namespace platform {
class Button;
class Container;
}  // namespace platform

namespace fortfire {

class Fortress;
class FortressesHolder;
class GameStateController;

// The menu's start button: starts the battle.
class StartGameButton : public UIPanel {
 public:
  static void Describe(platform::Reflect<StartGameButton>& r);

  void Awake() override;
  void Start() override;
  void OnClick();
  // Shown in the menu while the player's fortress has a unit to fight with.
  void Refresh();
  fortfire::Fortress* PlayerFortress() const;

 private:
  platform::Ref<platform::Button> _button;
  platform::Ref<GameStateController> _gameStateController;
  platform::Container* _container = nullptr;
  FortressesHolder* _fortressesHolder = nullptr;
};

}  // namespace fortfire
