/*
 * Decides which result panel is up and sends the player on to the next level or a restart. The
 * delayed overloads mark their panel as active and schedule the immediate ones, which swap the
 * panels through ShowPanel.
 */
#include "ui/ResultUI.h"

#include "game/LevelsManager.h"
#include "platform/data/Reflect.h"
#include "ui/ResultPanelUI.h"

namespace fortfire {

PLATFORM_COMPONENT(ResultUI);

void ResultUI::Describe(platform::Reflect<ResultUI>& r) {
  r.Field("_winPanel", &ResultUI::_winPanel);
  r.Field("_losePanel", &ResultUI::_losePanel);
  r.Inject(&ResultUI::_levelsManager, "_levelsManager");
  r.Handler("OnNextButton", &ResultUI::OnNextButton);
  r.Handler("OnRestartButton", &ResultUI::OnRestartButton);
}

void ResultUI::ShowWinPanel(float delay) {
  _activePanel = _winPanel;
  // Drops a show still waiting, so the last request wins: a win due in 2 seconds followed by a
  // loss due in 1 shows the lose panel alone.
  CancelInvokes();
  Invoke([this] { ShowWinPanel(); }, delay);
}

void ResultUI::ShowLosePanel(float delay) {
  _activePanel = _losePanel;
  CancelInvokes();
  Invoke([this] { ShowLosePanel(); }, delay);
}

void ResultUI::ShowWinPanel() { ShowPanel(_winPanel.Get(), _losePanel.Get()); }

void ResultUI::ShowLosePanel() { ShowPanel(_losePanel.Get(), _winPanel.Get()); }

void ResultUI::ShowPanel(ResultPanelUI* show, ResultPanelUI* hide) {
  if (hide && hide->IsShowing()) hide->TryHide(true);
  if (show && !show->IsShowing()) show->TryShow(true);
  _activePanel = show;
}

void ResultUI::HideActivePanel() {
  CancelInvokes();
  if (auto* panel = _activePanel.Get()) panel->TryHide(true);
}

void ResultUI::OnNextButton() {
  // Both buttons share this flag, so a double click, or Restart right after Next, cannot change
  // the level twice.
  if (_movedOn) return;
  _movedOn = true;
  OnMovingOnEvent.Raise();
  _levelsManager->LoadNextLevel(true);
}

void ResultUI::OnRestartButton() {
  if (_movedOn) return;
  _movedOn = true;
  OnMovingOnEvent.Raise();
  _levelsManager->RestartLevel(false);
}

}  // namespace fortfire
