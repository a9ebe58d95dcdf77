#pragma once
#include "platform/core/Ref.h"
#include "platform/events/Event.h"
#include "ui/UIPanel.h"

namespace fortfire {

class ICurrentLevel;
class IGameState;
class InputHandler;

// The hint shown when a battle starts on an ordinary level (how to aim and fire), gone at the
// player's first press on the battlefield.
class BaseTutorial : public UIPanel {
 public:
  static void Describe(platform::Reflect<BaseTutorial>& r);

  void Start() override;
  void Show(bool animation) override;
  using UIPanel::Show;
  void Hide(bool animation) override;
  using UIPanel::Hide;

  bool CanShow() const { return _canShow; }
  void SetCanShow(bool value) { _canShow = value; }

 private:
  platform::Ref<IGameState> _gameStateController;
  platform::Ref<InputHandler> _inputHandler;
  platform::Ref<ICurrentLevel> _levelsManager;
  bool _canShow = true;
  platform::Event<>::Token _pressedToken = 0;
  platform::Ref<InputHandler> _listenedInput;
};

}  // namespace fortfire
