#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"

namespace platform {
class Container;
template <class T> class Reflect;
}  // namespace platform

namespace fortfire {

class GameStateController;
class LevelsManager;
class RateUsUI;
class UIPanel;

// Asks a player, once per installation, to rate the game: after the first level has been won,
// in the first menu where nothing else wants the player. The result screens of that win lead
// straight into the next load and must never be covered, and neither may a lesson, the shop or
// any other card the player has to answer: the question waits until the menu has been calm for
// `_showingDelay` seconds.
class RateUsController : public platform::Behaviour {
 public:
  static void Describe(platform::Reflect<RateUsController>& r);
  static constexpr const char* WATCHED_KEY = "RateUsWatched";
  static constexpr int TRUE_VALUE = 1;
  static constexpr int FALSE_VALUE = 0;

  void Awake() override;
  // A menu with no battle, no lesson and none of the blocking panels showing.
  bool IsCalm() const;

 private:
  platform::Routine AskWhenCalmRoutine();

  float _showingDelay = 3.0f;
  platform::Ref<GameStateController> _gameStateController;
  platform::Ref<RateUsUI> _ui;
  platform::Ref<LevelsManager> _levelsManager;
  // The screens the question may never cover (result panels, roulette, shop, offers, cards).
  std::vector<platform::Ref<UIPanel>> _blockingPanels;
  platform::Container* _container = nullptr;
};

}  // namespace fortfire
