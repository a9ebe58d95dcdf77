#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "contracts/IGameState.h"
#include "platform/events/Event.h"

namespace platform {
class Container;
template <class T> class Reflect;
}  // namespace platform

namespace fortfire {

class BattleFlowController;
class IGameStatePanels;
class SoundSO;
class SoundSystem;

// The one game-wide state of a main-scene load: menu, playing, won or lost. The states follow
// from the two flags IsPlaying and IsWined.
class GameStateController : public platform::Behaviour, public IGameState, public IGameOutcome {
 public:
  static void Describe(platform::Reflect<GameStateController>& r);

  static constexpr const char* WIN_NAME = "Win";
  static constexpr const char* LOSE_NAME = "Lose";

  void Awake() override;
  void Start() override;

  void SetMenuState();
  void TryStartGame();
  void TryWin() override;
  void TryLose() override;
  // The shared part of a win and a loss; only TryWin and TryLose call it.
  void EndGame();

  bool IsPlaying() const override { return _isPlaying; }
  bool IsWined() const override { return _isWined; }
  bool IsEnded() const override { return _isEnded; }

 private:
  void SetIsPlaying(bool value) { _isPlaying = value; }
  void SetIsWined(bool value) { _isWined = value; }
  int BattleProgress() const;

  const SoundSO* _winSound = nullptr;
  const SoundSO* _loseSound = nullptr;
  bool _isPlaying = false;
  bool _isWined = false;
  bool _isEnded = false;

  IGameStatePanels* _panels = nullptr;
  platform::Ref<SoundSystem> _soundSystem;
  // The battle's host, where the scene has a battle (the shell alone has none).
  platform::Container* _container = nullptr;
  platform::Ref<BattleFlowController> _battleFlowController;
};

}  // namespace fortfire
