/*
 * Reads the type of the loaded level, with the fallback standing in when the container, the level
 * list or the level itself is null.
 */
#include "contracts/ICurrentLevel.h"

#include "platform/di/Container.h"

namespace fortfire {

LevelType CurrentLevelType(ICurrentLevel* levels, LevelType fallback) {
  ILevel* level = levels ? levels->CurrentLevel() : nullptr;
  return level ? level->Type() : fallback;
}

LevelType CurrentLevelType(platform::Container* container, LevelType fallback) {
  return CurrentLevelType(container ? container->TryResolve<ICurrentLevel>() : nullptr, fallback);
}

}  // namespace fortfire
