#pragma once
#include "contracts/IState.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"
#include "platform/math/Math.h"

namespace fortfire {

class Fortress;
class PlayerFortressController;

// Aiming like a slingshot: press anywhere and pull back. The pull's direction sets the
// elevation (within the fortress's angles), its length the launch speed; the camera widens with
// the power and the read-out shows angle and power. Letting go fires.
//
// A press let go without any pull fires at the middle elevation with the smallest power: the
// same aim as a pull that comes back to its starting point.
class PlayerFortressControllerDefaultAttackState : public IState {
 public:
  explicit PlayerFortressControllerDefaultAttackState(PlayerFortressController* fortressController);

  void Enter() override;
  void Update() override;
  void Exit() override;

  const platform::Vector3& AttackDirection() const { return _attackDirection; }
  float AttackPower() const { return _attackPower; }
  bool IsAiming() const { return _isAiming; }

 private:
  fortfire::Fortress* Fortress() const;
  void StartAiming();
  void TryAttack();

  platform::Ref<PlayerFortressController> _fortressController;
  platform::Vector3 _maxAngleVector{0.0f};
  platform::Vector3 _minAngleVector{0.0f};
  platform::Vector3 _middleAngleVector{0.0f};
  platform::Vector3 _attackDirection{0.0f};
  float _attackPower = 0.0f;
  bool _isAiming = false;
  bool _subscribed = false;
  platform::Event<>::Token _pressToken = 0;
  platform::Event<>::Token _releaseToken = 0;
  // The pull used for power: x and y each keep their last value that was 0 or more.
  platform::Vector3 clampedDragDirection{0.0f};
};

}  // namespace fortfire
