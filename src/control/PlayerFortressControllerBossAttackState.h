#pragma once
#include "contracts/IState.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"
#include "platform/math/Math.h"

namespace platform { class Camera; }

namespace fortfire {

class Fortress;
class PlayerFortressController;

// Aiming at a boss: dragging turns the view, the crosshair in the middle marks the target, and
// letting go fires at whatever lies under it, lifted a little more the farther it is. Held
// arrows (WASD, the left stick, the pad's cross) turn the view too, and Fire shoots.
class PlayerFortressControllerBossAttackState : public IState {
 public:
  PlayerFortressControllerBossAttackState(PlayerFortressController* fortressController, platform::Camera* camera);

  void Enter() override;
  void Update() override;
  void Exit() override;

  // The launch direction (a unit vector) and speed that hit `target` from `source` with the
  // extra elevation `offset` (degrees).
  static void AimAt(const platform::Vector3& source, const platform::Vector3& target, float offset,
                    platform::Vector3& direction, float& power);

 private:
  fortfire::Fortress* Fortress() const;
  void StartAiming();
  void TryAttack();
  // The back key during an aim: nothing is fired, and the view goes back to where it was.
  void CancelAim();
  // The keyboard's and controller's turn: may start the aim and turn the view; true to fire.
  bool ReadKeys();

  platform::Ref<PlayerFortressController> _fortressController;
  platform::Ref<platform::Camera> _camera;
  platform::Quaternion _defaultCameraRotation{1.0f, 0.0f, 0.0f, 0.0f};
  platform::Vector3 _cameraEulers{0.0f};
  bool _isAiming = false;
  bool _subscribed = false;
  platform::Event<>::Token _pressToken = 0;
  platform::Event<>::Token _releaseToken = 0;
  platform::Event<>::Token _cancelToken = 0;
  platform::Vector3 _eulersBeforeAim{0.0f};
};

}  // namespace fortfire
