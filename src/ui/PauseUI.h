#pragma once
#include "ui/UIPanel.h"

namespace fortfire {

class GamePause;
class GameStateController;
class LevelsManager;
class SettingsUI;

// The pause card of a battle: the back key (Escape) brings it up and the battle stands still
// behind it; resume goes back to the fight, settings opens the settings card over it, and menu
// leaves the battle for the level's menu. Back on the card (or on the settings card) closes it.
// Outside a battle the back key is left to the engine, which quits as a phone's back would.
class PauseUI : public UIPanel {
 public:
  static void Describe(platform::Reflect<PauseUI>& r);

  void Update() override;
  void Show(bool animation) override;
  void Hide(bool animation) override;
  using UIPanel::Hide;
  using UIPanel::Show;

  void OnResumeButton();
  void OnSettingsButton();
  void OnQuitButton();

 private:
  // What a back press does now; false leaves it untaken.
  bool TryHandleBack();
  bool IsBattleRunning() const;

  platform::Ref<SettingsUI> _settingsUI;
  GamePause* _pause = nullptr;
  platform::Ref<GameStateController> _gameStateController;
  platform::Ref<LevelsManager> _levelsManager;
};

}  // namespace fortfire
