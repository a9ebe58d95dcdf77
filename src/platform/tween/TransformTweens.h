#pragma once
#include "platform/core/Transform.h"
#include "platform/tween/ShakeTweener.h"
#include "platform/tween/Tweens.h"

namespace platform {

// Tweens of a transform, each bound to the transform's life.
using Vector3Tween = std::shared_ptr<Tweener<Vector3>>;
using RotationTween = std::shared_ptr<Tweener<Quaternion>>;
using ShakeTween = std::shared_ptr<ShakeTweener>;

Vector3Tween DOMove(Transform& transform, const Vector3& end, float duration);
Vector3Tween DOLocalMove(Transform& transform, const Vector3& end, float duration);
Vector3Tween DOScale(Transform& transform, const Vector3& end, float duration);
Vector3Tween DOScale(Transform& transform, float end, float duration);
// Euler degrees (z, then x, then y), the shortest way round.
RotationTween DORotate(Transform& transform, const Vector3& endEuler, float duration);
RotationTween DOLocalRotate(Transform& transform, const Vector3& endEuler, float duration);
RotationTween DORotateQuaternion(Transform& transform, const Quaternion& end, float duration);
RotationTween DOLocalRotateQuaternion(Transform& transform, const Quaternion& end, float duration);

// Shakes return to where they began. Strength is in units (position, scale) or degrees.
ShakeTween DOShakePosition(Transform& transform, float duration, const Vector3& strength,
                           int vibrato = 10, float randomness = 90, bool fadeOut = true);
ShakeTween DOShakeRotation(Transform& transform, float duration, const Vector3& strength,
                           int vibrato = 10, float randomness = 90, bool fadeOut = true);
ShakeTween DOShakeScale(Transform& transform, float duration, const Vector3& strength,
                        int vibrato = 10, float randomness = 90, bool fadeOut = true);
ShakeTween DOPunchScale(Transform& transform, const Vector3& punch, float duration,
                        int vibrato = 10, float elasticity = 1);
ShakeTween DOPunchPosition(Transform& transform, const Vector3& punch, float duration,
                           int vibrato = 10, float elasticity = 1);

// Kills every tween bound to the transform.
int DOKill(Transform& transform, bool complete = false);

}  // namespace platform
