#pragma once
#include <functional>
#include <optional>

#include "platform/math/Math.h"

namespace platform { class Transform; }

namespace fortfire {

class ITarget;
class Projectile;

// The shots the battle asks the camera for, phase by phase.
enum class BattleCameraShot {
  FarPlayerReady,
  FarPlayerAttack,
  EnemyAttack,
  PlayerProjectile,
  EnemyProjectiles,
  PlayerNukeAttack,
  PlayerWin,
  EnemyWin,
  // The bonus boss battle: close behind the player, aiming through the crosshair.
  NearPlayerReady,
  NearPlayerAttack,
  NearProjectile,
};

// What the battle needs of the camera: framing each phase, following a shot, the reinforcement
// cutscene and the aiming controls. The camera rig implements it and binds it in the scene
// container; without one the battle plays the same, unseen.
class IBattleCamera {
 public:
  virtual ~IBattleCamera() = default;
  virtual void Frame(BattleCameraShot shot, platform::Transform* followTarget) = 0;
  // `target` may be null (nothing in particular is aimed at).
  virtual void FollowProjectile(Projectile& projectile, ITarget* target, BattleCameraShot shot) = 0;
  // Plays the cutscene looking at `lookAt` for `duration` seconds, then calls `done`. Returns
  // false when there is no cutscene to play (the battle then waits the duration itself).
  virtual bool PlayCutscene(platform::Transform& lookAt, float duration, std::function<void()> done) = 0;
  virtual void SetFOV(float fov) = 0;
  virtual void ResetFOV() = 0;
  // While off, the aiming state turns the camera itself through TryRotate.
  virtual void SetUpdateRotation(bool value) = 0;
  virtual void TryRotate(const platform::Quaternion& rotation) = 0;
  // Keeps more in the frame than the framed point, clear of the interface: the side aimed at
  // during the player's turn, and the end of the aimed path while the player pulls. A new shot
  // forgets both.
  virtual void KeepInView(platform::Transform* target) = 0;
  virtual void KeepAimEndInView(std::optional<platform::Vector3> point) = 0;
};

}  // namespace fortfire
