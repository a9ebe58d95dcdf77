/*
 * Turns the back key into steps between battle, pause card and settings card, and holds the game
 * while the pause card is up. Update offers each back press to TryHandleBack, which does the first
 * step that fits. The Show and Hide overrides take and release the hold, so the pause follows the
 * card whether a key or a button moved it.
 */
#include "ui/PauseUI.h"

#include "game/GamePause.h"
#include "game/GameStateController.h"
#include "game/LevelsManager.h"
#include "platform/data/Reflect.h"
#include "platform/input/Input.h"
#include "ui/SettingsUI.h"

namespace fortfire {

PLATFORM_COMPONENT(PauseUI);

void PauseUI::Describe(platform::Reflect<PauseUI>& r) {
  r.Base<UIPanel>();
  r.Field("_settingsUI", &PauseUI::_settingsUI);
  r.Inject(&PauseUI::_pause, "_pause");
  r.Inject(&PauseUI::_gameStateController, "_gameStateController");
  r.Inject(&PauseUI::_levelsManager, "_levelsManager");
  r.Handler("OnResumeButton", &PauseUI::OnResumeButton);
  r.Handler("OnSettingsButton", &PauseUI::OnSettingsButton);
  r.Handler("OnQuitButton", &PauseUI::OnQuitButton);
}

void PauseUI::Update() {
  // The press is taken only when it was used here; otherwise it stays available to others.
  if (platform::Input::WasBackPressedThisFrame() && TryHandleBack()) platform::Input::TakeBack();
}

bool PauseUI::IsBattleRunning() const {
  auto* state = _gameStateController.Get();
  // Without a state controller no battle counts as running, so back does not open the card.
  return state && state->IsPlaying() && !state->IsEnded();
}

bool PauseUI::TryHandleBack() {
  // The card on top closes first: the settings over the pause card, then the pause card.
  if (auto* settings = _settingsUI.Get(); settings && settings->IsShowing()) {
    // One press closes one card: with both open, it takes two to return to the fight.
    settings->Hide(true);
    return true;
  }
  if (IsShowing()) {
    OnResumeButton();
    return true;
  }
  if (!IsBattleRunning()) return false;
  Show(true);
  return true;
}

void PauseUI::Show(bool animation) {
  UIPanel::Show(animation);
  // Hold and Release both name this card as the holder, so they must stay paired.
  if (_pause) _pause->Hold(this);
}

void PauseUI::Hide(bool animation) {
  UIPanel::Hide(animation);
  if (_pause) _pause->Release(this);
}

void PauseUI::OnResumeButton() { Hide(true); }

void PauseUI::OnSettingsButton() {
  if (auto* settings = _settingsUI.Get()) settings->TryShow(true);
}

void PauseUI::OnQuitButton() {
  // The level starts again from its menu; the battle given up pays nothing.
  if (auto* levels = _levelsManager.Get()) levels->RestartLevel(false);
}

}  // namespace fortfire
