#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"

namespace platform { template <class T> class Reflect; }

namespace fortfire {

class LevelsManager;
class ResultPanelUI;

// Switches between the won and the lost panel and offers next and restart.
class ResultUI : public platform::Behaviour {
 public:
  static void Describe(platform::Reflect<ResultUI>& r);

  ResultPanelUI* ActivePanel() const { return _activePanel.Get(); }
  // The panel becomes the active one at once, so its texts can be filled before it shows.
  void ShowWinPanel(float delay);
  void ShowLosePanel(float delay);
  void ShowWinPanel();
  void ShowLosePanel();
  // Hides the active panel and drops a delayed show still pending, so it cannot pop up over
  // whatever comes next.
  void HideActivePanel();

  // Raised just before Next or Restart changes the level, so the battle is paid first.
  platform::Event<> OnMovingOnEvent;

  void OnNextButton();
  void OnRestartButton();

 private:
  void ShowPanel(ResultPanelUI* show, ResultPanelUI* hide);

  platform::Ref<ResultPanelUI> _winPanel;
  platform::Ref<ResultPanelUI> _losePanel;
  platform::Ref<LevelsManager> _levelsManager;
  platform::Ref<ResultPanelUI> _activePanel;
  // One level change from this screen per battle.
  bool _movedOn = false;
};

}  // namespace fortfire
