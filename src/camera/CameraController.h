#pragma once
#include <optional>
#include <vector>

#include "contracts/Range.h"
#include "camera/CameraBase.h"
#include "camera/CameraState.h"
#include "platform/events/Event.h"

namespace platform {
class Container;
class Transform;
}  // namespace platform

namespace fortfire {

class ITarget;
class Projectile;

// The battle camera. Each phase of the battle is a camera state with its own framing; the
// battle flow sets the state and what to frame. While it follows a projectile at a side, the
// camera stays in the firing plane above set heights and then holds on the point of impact.
// The battle reaches it through BattleCamera, which turns each shot it asks for into a state.
class CameraController : public CameraBase {
 public:
  static void Describe(platform::Reflect<CameraController>& r);

  void FixedUpdate() override;
  void OnDestroy() override;

  CameraState State() const { return _state; }
  // Stores the state and takes its framing; ends a projectile follow and gives the rig back to
  // the per-step follow. It leaves FollowTarget alone: callers set the state first, then it.
  void SetState(CameraState state);
  // The properties a state frames with (a value outside the states frames like NearProjectile).
  const CameraProperties& PropertiesFor(CameraState state) const;

  platform::Transform* FollowTarget() const { return _followTarget.Get(); }
  void SetFollowTarget(platform::Transform* target) { _followTarget = target; }
  // The point framed: FollowTarget's position, else the last point stored.
  platform::Vector3 FollowPoint() const;

  // Frames a projectile until it hits, then holds on where it was at the hit.
  void FollowProjectile(Projectile* projectile, CameraState state);
  // Frames a projectile at a side: the camera keeps to the firing plane, within its bounds,
  // and holds on the point of impact until the next state.
  void FollowProjectile(Projectile* projectile, const ITarget* targetCharacter, CameraState state);

  // More to keep in the frame, in the band of the view the interface leaves clear: the camera
  // stands further back until the framed point, the kept target and the aim's end all sit in it.
  // A new state forgets both; how far back it had to stand is remembered for the next turn.
  platform::Transform* KeptInView() const { return _keptInView.Get(); }
  void SetKeptInView(platform::Transform* target) { _keptInView = target; }
  void SetAimEnd(std::optional<platform::Vector3> point) { _aimEnd = point; }
  float ViewDistanceScale() const { return _viewDistanceScale; }
  const Range& ClearViewHeights() const { return _clearViewHeights; }

  float DefaultFOV() const override;
  bool IsFollowingProjectile() const { return static_cast<bool>(_followRoutine); }

 private:
  void StopFollowProjectile(Projectile* projectile);
  void StopFollowTarget();
  void DropProjectile();
  void ReleaseFollow();
  platform::Routine FollowProjectileToFortressRoutine();
  // Where the camera stands and looks to frame a shot (and the side it was aimed at, if any).
  void FrameShotAndAim(const platform::Vector3& shot, const CameraProperties& properties,
                       platform::Vector3& position, platform::Vector3& look) const;

  void FrameKeptInView(const platform::Vector3& point, const CameraProperties& properties);
  // Turns toward `look` (itself eased from where the camera looked before, so a move between
  // two framings sweeps its gaze along the line between them), then keeps `subject` in view;
  // `steered` says whether the camera turns itself now (not held, not turned by hand).
  void LookAt(const platform::Vector3& look, const platform::Vector3& subject, bool steered);
  // Steps the camera back along its gaze as far as it takes for the thing framed (or, in a move,
  // the thing framed before it) to be in view: no frame of a move shows only ground or sky.
  void KeepSubjectInView(const platform::Vector3& subject);
  // Turns the camera the least it takes for `subject` to sit in the clear band of the view.
  void TurnToSee(const platform::Vector3& subject);
  bool InClearView(const platform::Camera& camera, const platform::Vector3& point) const;
  // Halvings of the turn toward the subject: a hundredth of a degree on a half turn.
  static constexpr int TURN_SEARCH_STEPS = 14;
  // How far back along its gaze the camera must stand for `point` to lie inside the view's margin.
  float PullBackToSee(const platform::Camera& camera, const platform::Vector3& point) const;

  // How fast the camera steps back (per second, as a share of its distance) to fit what it keeps
  // in view, and how far back it may go.
  static constexpr float KEEP_IN_VIEW_RATE = 0.8f;
  static constexpr float MAX_VIEW_DISTANCE_SCALE = 2.5f;
  // Slack inside the clear band before the camera comes closer again.
  static constexpr float KEEP_IN_VIEW_SLACK = 0.06f;

  // The share of the view at each edge that a framed thing is kept clear of.
  static constexpr float SUBJECT_VIEW_MARGIN = 0.05f;
  // How near either side of the view the framed point may drift before the camera turns to it:
  // the framed point is a fortress's own place, and a fortress in a narrow portrait view is
  // about as wide as the view, so it keeps to the middle half.
  static constexpr float SUBJECT_SIDE_BAND = 0.25f;

  // How much room a followed shot and its target leave around themselves in the frame.
  static constexpr float SHOT_FRAME_MARGIN = 1.35f;

  CameraProperties _nearPlayerReady;
  CameraProperties _playerReady;
  CameraProperties _farPlayerAttack;
  CameraProperties _nearPlayerAttack;
  CameraProperties _enemyAttack;
  CameraProperties _playerProjectileFollowing;
  CameraProperties _enemyProjectilesFollowing;
  CameraProperties _nearProjectileFollowing;
  CameraProperties _playerWin;
  CameraProperties _enemyWin;
  CameraProperties _playerNukeAttack;
  CameraState _state = CameraState::NearPlayerReady;
  Range _zPositionBound{-1000.0f, 1000.0f};
  Range _yPositionBound{-1000.0f, 1000.0f};
  float _minZLookPoint = -1000.0f;
  float _minYLookPoint = -1000.0f;
  // The heights of the view (0 bottom, 1 top) between which the interface's read-outs, the aim
  // display and the banner leave the world clear.
  Range _clearViewHeights{0.12f, 0.6f};
  platform::Ref<platform::Transform> _keptInView;
  std::optional<platform::Vector3> _aimEnd;
  float _viewDistanceScale = 1.0f;

  mutable platform::Ref<platform::Transform> _followTarget;
  mutable platform::Vector3 _followPoint{0.0f};
  platform::Ref<Projectile> _followingProjectile;
  // The side a followed shot was aimed at, framed with it.
  std::optional<platform::Vector3> _aimedPoint;
  // The hit subscription of the projectile followed to its hit (never of an earlier one).
  platform::Ref<Projectile> _hitSubscribed;
  platform::Event<>::Token _hitToken = 0;
  platform::RoutineHandle _followRoutine;
  // The projectile routine switched the per-step follow off and owes switching it back on.
  bool _followHeldByRoutine = false;
  // The point the camera looks at, eased toward each framing's own; unset before the first look.
  std::optional<platform::Vector3> _lookPoint;
  platform::Vector3 _lookVelocity{0.0f};
  // What the last framing showed, kept in view through a move until the new one comes into it.
  std::optional<platform::Vector3> _previousSubject;
  // The level's field of view is read through it when there is a level manager.
  platform::Container* _container = nullptr;
};

}  // namespace fortfire
