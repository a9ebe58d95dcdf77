#pragma once
#include "game/IGameStatePanels.h"
#include "platform/core/Ref.h"

namespace platform { class Container; }

namespace fortfire {

class BuyUnitButton;
class ExpandBaseButton;
class LevelsDisplay;
class MenuBankDisplay;
class ProgressDisplay;
class ProjectileSwitchButton;
class RestartButton;
class SettingsButton;
class SettingsUI;
class ShopButton;
class StartGameButton;

// The menu's and the battle's buttons and panels as the game state shows and hides them. The
// menu's own are in every main scene; the battle's only where the scene has a battle.
class GameStatePanels : public IGameStatePanels {
 public:
  explicit GameStatePanels(platform::Container& container) : _container(&container) {}

  void Resolve(const std::string& receiver) override;
  void ShowMenu() override;
  void ShowBattle() override;
  void ShowBattleEnd() override;

 private:
  platform::Container* _container;
  platform::Ref<StartGameButton> _startButton;
  platform::Ref<RestartButton> _restartButton;
  platform::Ref<LevelsDisplay> _levelsDisplay;
  platform::Ref<SettingsButton> _settingsButton;
  platform::Ref<SettingsUI> _settingsUI;
  platform::Ref<ShopButton> _shopButton;
  platform::Ref<MenuBankDisplay> _bankDisplay;
  platform::Ref<ExpandBaseButton> _expandBaseButon;
  platform::Ref<BuyUnitButton> _buyUnitButton;
  platform::Ref<ProjectileSwitchButton> _projectileSwitchButton;
  platform::Ref<ProgressDisplay> _projectilesDisplay;
};

}  // namespace fortfire
