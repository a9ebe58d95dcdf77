#pragma once
#include "contracts/ILevel.h"

namespace platform { class Container; }

namespace fortfire {

// The level list as the game below it sees it: the level this scene load plays, the level
// number the player is on, and the two ways on from a battle. `LevelsManager` implements it.
class ICurrentLevel {
 public:
  virtual ~ICurrentLevel() = default;
  // The level of this scene load; loads it first if none is loaded yet.
  virtual ILevel* CurrentLevel() = 0;
  virtual int PlayingLevel() const = 0;
  virtual int CompletedBossLevels() const = 0;
  // Counts the level of this scene load as won, once: a battle's payment writes it in its own
  // transaction, and moving on afterwards counts nothing again.
  virtual void CompleteLevel() = 0;
  virtual void LoadNextLevel(bool showAd) = 0;
  virtual void RestartLevel(bool showAd) = 0;
};

// The type of the level this scene load plays; `fallback` where the scene has no level list
// (a bare test scene) or the list has no level loaded.
LevelType CurrentLevelType(ICurrentLevel* levels, LevelType fallback = LevelType::Default);
LevelType CurrentLevelType(platform::Container* container, LevelType fallback = LevelType::Default);

}  // namespace fortfire
