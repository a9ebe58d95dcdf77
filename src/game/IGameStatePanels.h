#pragma once
#include <string>

namespace fortfire {

// The buttons and panels that follow the game state: what the menu, the start of a battle and
// its end show and hide. The interface implements it over its own classes.
class IGameStatePanels {
 public:
  virtual ~IGameStatePanels() = default;
  // Finds the panels once the scene is composed; one that every main scene has and this one
  // lacks is a composition error naming `receiver`.
  virtual void Resolve(const std::string& receiver) = 0;
  virtual void ShowMenu() = 0;
  virtual void ShowBattle() = 0;
  virtual void ShowBattleEnd() = 0;
};

}  // namespace fortfire
