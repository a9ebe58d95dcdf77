#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform { template <class T> class Reflect; }

namespace fortfire {

class GameStateController;
class LevelsManager;
class RateUsUI;

// Asks a first-time player, once per installation, to rate the game: after the first level's
// battle ends.
class RateUsController : public platform::Behaviour {
 public:
  static void Describe(platform::Reflect<RateUsController>& r);
  static constexpr const char* WATCHED_KEY = "RateUsWatched";
  static constexpr int TRUE_VALUE = 1;
  static constexpr int FALSE_VALUE = 0;

  void Awake() override;

 private:
  void Show();

  float _showingDelay = 3.0f;
  platform::Ref<GameStateController> _gameStateController;
  platform::Ref<RateUsUI> _ui;
  platform::Ref<LevelsManager> _levelsManager;
};

}  // namespace fortfire
