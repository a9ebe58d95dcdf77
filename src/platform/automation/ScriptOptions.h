#pragma once
#include <memory>
#include <string>

#include "platform/automation/PointerInjector.h"
#include "platform/automation/ScreenLocator.h"
#include "platform/automation/Screenshotter.h"

namespace platform {

// How a script runs. Connections left empty go to the engine's own input, UI, cameras and
// renderer; tests may put stand-ins in their place.
struct ScriptOptions {
  std::string scriptName;  // named in error lines ("levels.txt:4: ..."); empty: "script"
  // The most game time one command may play (wait, a wait-until's timeout, a drag): a typo such
  // as `wait 1e9` fails at once instead of running for years of game time.
  double longestSeconds = 3600;
  std::shared_ptr<PointerInjector> pointer;
  std::shared_ptr<ScreenLocator> locator;
  std::shared_ptr<Screenshotter> screenshots;
};

}  // namespace platform
