#pragma once
#include <optional>

#include "ballistics/Trajectory.h"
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
//
// The keyboard and a controller aim too: held arrows (or WASD, the left stick, the pad's cross)
// raise or lower the elevation and add or take away power, starting from the last such aim
// (the middle elevation at half power the first time); Fire lets go, Tab switches the aid.
// A press of the pointer takes the aim over.
//
// The back key during an aim calls it off: nothing is fired when the finger comes up, and the
// fortress aims as it did before the press.
class PlayerFortressControllerDefaultAttackState : public IState {
 public:
  explicit PlayerFortressControllerDefaultAttackState(PlayerFortressController* fortressController);

  void Enter() override;
  void Update() override;
  void Exit() override;

  const platform::Vector3& AttackDirection() const { return _attackDirection; }
  float AttackPower() const { return _attackPower; }
  bool IsAiming() const { return _isAiming; }
  bool IsAimingByKeys() const { return _isAiming && _byKeys; }
  // The aim the keys and the stick hold: elevation in degrees and the share of full power.
  float KeyAngle() const { return _keyAngle; }
  float KeyPower() const { return _keyPower; }

 private:
  fortfire::Fortress* Fortress() const;
  void StartAiming();
  void TryAttack();
  void CancelAim();
  void EndAim(fortfire::Fortress& fortress);
  // The keyboard's and controller's turn: may start the aim, move it, ask to fire.
  void ReadKeys(bool& fire);
  // The pull of this frame and its share of full power, from the pointer or the keys.
  void CurrentPull(platform::Vector3& pull, float& power);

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
  platform::Event<>::Token _cancelToken = 0;
  // The aim as it stood before the press, put back when the aim is called off.
  platform::Vector3 _aimBeforePull{0.0f};
  std::optional<Trajectory> _trajectoryBeforePull;
  float _keyAngleBeforePull = 0.0f;
  float _keyPowerBeforePull = 0.5f;
  bool _keyAimSetBeforePull = false;
  // The pull used for power: x and y each keep their last value that was 0 or more.
  platform::Vector3 clampedDragDirection{0.0f};
  bool _byKeys = false;
  bool _keyAimSet = false;
  float _keyAngle = 0.0f;
  float _keyPower = 0.5f;
};

}  // namespace fortfire
