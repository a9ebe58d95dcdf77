#pragma once
#include "platform/events/Event.h"

namespace fortfire {

// The game-wide state of a main-scene load as everything below the game folder reads it: menu,
// playing, won or lost, and the moments it changes. `GameStateController` implements it.
class IGameState {
 public:
  virtual ~IGameState() = default;
  virtual bool IsPlaying() const = 0;
  virtual bool IsWined() const = 0;
  // True once a battle has ended in this load (won or lost).
  virtual bool IsEnded() const = 0;

  platform::Event<> OnMenuStateEvent;
  platform::Event<> OnGameStartedEvent;
  platform::Event<> OnGameEndedEvent;
  platform::Event<> OnWinEvent;
  platform::Event<> OnLoseEvent;
};

// How the battle reports its outcome to the game state; a second report, or one outside a
// battle, changes nothing.
class IGameOutcome {
 public:
  virtual ~IGameOutcome() = default;
  virtual void TryWin() = 0;
  virtual void TryLose() = 0;
};

}  // namespace fortfire
