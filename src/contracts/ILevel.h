#pragma once
#include <string>
#include <vector>

#include "contracts/LevelType.h"
#include "platform/core/Ref.h"

namespace platform { class GameObject; }

namespace fortfire {

class IPlayingCharacter;

// What the level of this scene load is and how it plays, as the battle, the camera, the aiming
// aid and the rewards read it. `Level` at the root of every level template is the one there is.
class ILevel {
 public:
  virtual ~ILevel() = default;
  virtual LevelType Type() const = 0;
  // The name of the level's scene object, as logs and analytics report it.
  virtual const std::string& Name() const = 0;
  virtual LevelDifficulty Dificulty() const = 0;
  virtual bool Nuke() const = 0;
  virtual bool NukeFree() const = 0;
  virtual bool HasBonusLevel() const = 0;
  virtual const std::vector<platform::Ref<platform::GameObject>>& AdditionalEnemyHelicoptersPlaces() const = 0;
  // The camera's field of view for this level.
  virtual float FOV() const = 0;
  // The boss among the level's children (the first one), or null on a level without one.
  virtual IPlayingCharacter* Boss() const = 0;
};

}  // namespace fortfire
