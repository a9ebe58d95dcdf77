#pragma once
#include "contracts/IState.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"
#include "platform/routine/Routine.h"

namespace fortfire {

class AIFortressController;
class Fortress;

// The enemy's turn: draw a launch speed and an elevation from the fortress's own intervals,
// turn the units' aim smoothly toward the target, wait a moment and fire. It does not work out
// a hit; the fortress's aim points find the player's units along the drawn path.
class AIFortressControllerAttackState : public IState {
 public:
  explicit AIFortressControllerAttackState(AIFortressController* fortressController);

  void Enter() override;
  void Update() override {}
  // Turns the aim back to straight ahead once the volley is over.
  void Exit() override;

  // `toward` raised by `angle` degrees about its own right axis, as a unit vector, keeping
  // only its heading.
  static platform::Vector3 RaisedHeading(const platform::Vector3& toward, float angle);

 private:
  fortfire::Fortress* Fortress() const;
  platform::Routine AttackRoutine();
  platform::Routine AimRoutine(platform::Vector3 targetDirection);

  platform::Ref<AIFortressController> _fortressController;
};

}  // namespace fortfire
