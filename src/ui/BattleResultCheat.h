#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform { template <class T> class Reflect; }

namespace fortfire {

class GameStateController;

// Debug buttons that end the battle at once, won or lost (starting it first from the menu), so
// the result screens can be reached without fighting.
class BattleResultCheat : public platform::Behaviour {
 public:
  static void Describe(platform::Reflect<BattleResultCheat>& r);
  void Win();
  void Lose();

 private:
  platform::Ref<GameStateController> _gameStateController;
};

}  // namespace fortfire
