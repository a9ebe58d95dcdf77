#pragma once
#include "camera/CameraProperties.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace platform {
class Camera;
template <class T> class Reflect;
}  // namespace platform

namespace fortfire {

// A camera rig that glides toward a framed point, turns to look at it and zooms toward a field
// of view. The rig moves its own transform; the engine camera sits on a child object, so that
// switching the camera off (for a cutscene) never stops the rig's own routines.
class CameraBase : public platform::Behaviour {
 public:
  static void Describe(platform::Reflect<CameraBase>& r);

  void Start() override;
  void Update() override;

  // The first camera among this rig's children (inactive ones too), found on first use.
  platform::Camera* Camera() const;

  // The properties in use; null until a subclass gives some (the rig then stays put).
  virtual const CameraProperties* Properties() const { return _properties; }

  // The field of view the camera zooms toward.
  float FOV() const { return _fov; }
  void SetFOV(float value) { _fov = value; }
  void ResetFOV() { _fov = DefaultFOV(); }
  virtual float DefaultFOV() const = 0;

  // Whether the follow may move or turn the rig.
  bool UpdatePosition() const { return _updatePosition; }
  void SetUpdatePosition(bool value) { _updatePosition = value; }
  bool UpdateRotation() const { return _updateRotation; }
  void SetUpdateRotation(bool value) { _updateRotation = value; }

  // Whether the object carrying the engine camera is active.
  bool IsActive() const;
  void SetIsActive(bool value);

  // One step of turning toward `rotation`, at the properties' rotation speed.
  void TryRotate(const platform::Quaternion& rotation);

  float ZoomDuration() const { return _zoomDuration; }
  void SetZoomDuration(float value) { _zoomDuration = value; }

 protected:
  virtual void SetProperties(const CameraProperties* properties) { _properties = properties; }

  void TryFollowPoint(const platform::Vector3& point);
  void TryLookAtPoint(const platform::Vector3& point);
  void TryMoveToPoint(const platform::Vector3& target);
  // As TryMoveToPoint, but the camera swings round `pivot` instead of cutting across it: no step
  // brings it nearer to the pivot than it is now or than `target` is, so a move from one side of
  // a fortress to the other goes over it at a distance, never through it or low over its deck.
  void TryOrbitToPoint(const platform::Vector3& pivot, const platform::Vector3& target);
  platform::Vector3 GetFollowPositionToPoint(const platform::Vector3& point, const CameraProperties& properties) const;
  platform::Quaternion GetLookRotationToPoint(const platform::Vector3& point,
                                              const CameraProperties& properties) const;

 private:
  void TryZoomToTargetFOV();

  float _zoomDuration = 0.3f;
  float _fov = 60.0f;
  float _currentZoomVelocity = 0.0f;
  platform::Vector3 _currentMoveVelocity{0.0f};
  bool _updatePosition = true;
  bool _updateRotation = true;
  const CameraProperties* _properties = nullptr;
  mutable platform::Ref<platform::Camera> _camera;
  mutable bool _cameraMissingReported = false;
};

}  // namespace fortfire
