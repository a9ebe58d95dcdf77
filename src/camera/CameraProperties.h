#pragma once
#include "platform/data/Reflect.h"
#include "platform/math/Math.h"

namespace fortfire {

// How a camera frames a point in one phase of the battle: where it stands relative to the
// point, where it looks, and how quickly it gets there.
class CameraProperties {
 public:
  CameraProperties() = default;
  CameraProperties(float moveDuration, float rotationSpeed, const platform::Vector3& moveOffset,
                   const platform::Vector3& lookOffset, float far)
      : _moveDuration(moveDuration), _rotationSpeed(rotationSpeed), _moveOffset(moveOffset),
        _lookOffset(lookOffset), _far(far) {}

  float MoveDuration() const { return _moveDuration; }
  float RotationSpeed() const { return _rotationSpeed; }
  const platform::Vector3& MoveOffset() const { return _moveOffset; }
  const platform::Vector3& LookOffset() const { return _lookOffset; }
  float Far() const { return _far; }

  static void Describe(platform::Reflect<CameraProperties>& r) {
    r.Field("_moveDuration", &CameraProperties::_moveDuration);
    r.Field("_rotationSpeed", &CameraProperties::_rotationSpeed);
    r.Field("_moveOffset", &CameraProperties::_moveOffset);
    r.Field("_lookOffset", &CameraProperties::_lookOffset);
    r.Field("_far", &CameraProperties::_far);
  }

 private:
  float _moveDuration = 0.5f;
  float _rotationSpeed = 5.0f;
  platform::Vector3 _moveOffset{0.0f, 1.0f, -1.0f};
  platform::Vector3 _lookOffset{0.0f};
  float _far = 10.0f;
};

}  // namespace fortfire
