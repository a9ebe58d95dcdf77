/*
 * Prepares the enemy fortress's controller: loads its two timings from data, refuses unusable ones
 * with a DataError, then adds the game state to what the base class looks up. The attack state
 * reads all three from here while its routines run.
 */
#include "control/AIFortressController.h"

#include <cmath>

#include "contracts/IGameState.h"
#include "platform/core/GameObject.h"
#include "platform/data/DataError.h"
#include "platform/data/Reflect.h"
#include "platform/di/Container.h"

namespace fortfire {

PLATFORM_COMPONENT(AIFortressController);

void AIFortressController::Describe(platform::Reflect<AIFortressController>& r) {
  r.Base<FortressController>();
  r.Field("_aimDuration", &AIFortressController::_aimDuration);
  r.Field("_attackDelay", &AIFortressController::_attackDelay);
  r.Inject(&AIFortressController::_container, "_container");
}

void AIFortressController::ValidateData() const {
  auto fail = [this](const char* field, const char* what) {
    throw platform::DataError(gameObject().Path(), std::string("/components/AIFortressController/") + field,
                              std::string("AIFortressController of \"") + gameObject().Path() + "\": " + field + " " +
                                  what);
  };
  // The aim advances by the frame's time divided by this: zero would never finish aiming.
  if (!(_aimDuration > 0.0f) || !std::isfinite(_aimDuration))
    fail("_aimDuration", "must be a number of seconds above 0");
  // The negated comparison also refuses NaN, which fails every ordering test; the finite check
  // refuses infinity.
  if (!(_attackDelay >= 0.0f) || !std::isfinite(_attackDelay))
    fail("_attackDelay", "must be a number of seconds, 0 or more");
}

void AIFortressController::Awake() {
  // Checked first, so bad data throws before any component is looked up.
  ValidateData();
  FortressController::Awake();
  // Without a container the reference stays null, and AimRoutine then sets its final aim in one
  // step.
  if (_container) _gameStateController = _container->TryResolve<IGameState>();
}

}  // namespace fortfire
