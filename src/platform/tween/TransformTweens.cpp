/*
 * Creates tweens that move, turn, scale, shake or punch a transform. Plain tweens hand Tweens::To
 * a getter, a setter and an end value. Shakes and punches instead capture an origin when they
 * start, and each render writes that origin plus the current offset, so the zero last key brings
 * the transform back. All the lambdas hold a raw Transform pointer, so every tween has to be bound
 * to the transform it changes.
 */
#include "platform/tween/TransformTweens.h"

namespace platform {
namespace {

// Binds the target before the tween is started, because its lambdas dereference the transform and
// must not run once it is gone.
ShakeTween StartShake(ShakeTween tween, Transform& transform) {
  tween->SetTarget(transform);
  Tweens::Start(tween);
  return tween;
}

// An origin captured when the shake starts and an apply that adds the offset to it.
template <class Capture, class Apply>
ShakeTween MakeShake(Transform& t, float duration, const ShakeTweener::ShakeSettings& s, Capture capture,
                     Apply apply) {
  // The begin and apply lambdas each hold a copy of this shared pointer, so the value one stores
  // at startup is the value the other reads at every render. The capture call inside decltype is
  // never run; it only picks the type, Vector3 or Quaternion.
  auto origin = std::make_shared<decltype(capture(t))>();
  Transform* target = &t;
  return StartShake(ShakeTweener::Shake(duration, s, [=] { *origin = capture(*target); },
                                        [=](const Vector3& offset) { apply(*target, *origin, offset); }),
                    t);
}

template <class Capture, class Apply>
ShakeTween MakePunch(Transform& t, float duration, const ShakeTweener::PunchSettings& s, Capture capture,
                     Apply apply) {
  // Filled when the punch starts, not when it is created, so after a delay it returns to the value
  // the transform had at that later moment.
  auto origin = std::make_shared<decltype(capture(t))>();
  Transform* target = &t;
  return StartShake(ShakeTweener::Punch(duration, s, [=] { *origin = capture(*target); },
                                        [=](const Vector3& offset) { apply(*target, *origin, offset); }),
                    t);
}

// These return by value, so the type deduced for the stored origin is a plain value that later
// changes to the transform cannot alter.
Vector3 LocalPosition(Transform& t) { return t.localPosition(); }
Vector3 LocalScale(Transform& t) { return t.localScale(); }
Quaternion LocalRotation(Transform& t) { return t.localRotation(); }

}  // namespace

// Goes through position() and SetPosition(), where DOLocalMove uses the local pair; getter and
// setter must stay in the same space or the tween would start from the wrong place.
Vector3Tween DOMove(Transform& transform, const Vector3& end, float duration) {
  Transform* t = &transform;
  return Tweens::To<Vector3>(transform, [t] { return t->position(); },
                             [t](const Vector3& v) { t->SetPosition(v); }, end, duration);
}

Vector3Tween DOLocalMove(Transform& transform, const Vector3& end, float duration) {
  Transform* t = &transform;
  return Tweens::To<Vector3>(transform, [t] { return t->localPosition(); },
                             [t](const Vector3& v) { t->SetLocalPosition(v); }, end, duration);
}

Vector3Tween DOScale(Transform& transform, const Vector3& end, float duration) {
  Transform* t = &transform;
  return Tweens::To<Vector3>(transform, [t] { return t->localScale(); },
                             [t](const Vector3& v) { t->SetLocalScale(v); }, end, duration);
}

// One factor for all three axes: 0.5 becomes (0.5, 0.5, 0.5).
Vector3Tween DOScale(Transform& transform, float end, float duration) {
  return DOScale(transform, Vector3(end), duration);
}

// The angles become a quaternion up front, so whole turns are lost: an end of 370 degrees about
// one axis is the same orientation as 10.
RotationTween DORotate(Transform& transform, const Vector3& endEuler, float duration) {
  return DORotateQuaternion(transform, EulerToQuaternion(endEuler), duration);
}

RotationTween DOLocalRotate(Transform& transform, const Vector3& endEuler, float duration) {
  return DOLocalRotateQuaternion(transform, EulerToQuaternion(endEuler), duration);
}

RotationTween DORotateQuaternion(Transform& transform, const Quaternion& end, float duration) {
  Transform* t = &transform;
  return Tweens::To<Quaternion>(transform, [t] { return t->rotation(); },
                                [t](const Quaternion& q) { t->SetRotation(q); }, end, duration);
}

RotationTween DOLocalRotateQuaternion(Transform& transform, const Quaternion& end, float duration) {
  Transform* t = &transform;
  return Tweens::To<Quaternion>(transform, [t] { return t->localRotation(); },
                                [t](const Quaternion& q) { t->SetLocalRotation(q); }, end, duration);
}

ShakeTween DOShakePosition(Transform& transform, float duration, const Vector3& strength, int vibrato,
                           float randomness, bool fadeOut) {
  // The braces fill ShakeSettings by position, so the values must follow the order of its fields.
  return MakeShake(transform, duration, {strength, vibrato, randomness, fadeOut}, LocalPosition,
                   [](Transform& t, const Vector3& origin, const Vector3& offset) {
                     t.SetLocalPosition(origin + offset);
                   });
}

ShakeTween DOShakeRotation(Transform& transform, float duration, const Vector3& strength, int vibrato,
                           float randomness, bool fadeOut) {
  return MakeShake(transform, duration, {strength, vibrato, randomness, fadeOut}, LocalRotation,
                   [](Transform& t, const Quaternion& origin, const Vector3& offset) {
                     // The offset is multiplied on the right, so it turns about the axes of the
                     // origin rotation. A zero offset is the identity, which leaves exactly the
                     // origin.
                     t.SetLocalRotation(origin * EulerToQuaternion(offset));
                   });
}

ShakeTween DOShakeScale(Transform& transform, float duration, const Vector3& strength, int vibrato,
                        float randomness, bool fadeOut) {
  return MakeShake(transform, duration, {strength, vibrato, randomness, fadeOut}, LocalScale,
                   [](Transform& t, const Vector3& origin, const Vector3& offset) {
                     // The offset is added, not multiplied: 0.2 takes a scale of 1 to 1.2 and a
                     // scale of 2 to 2.2.
                     t.SetLocalScale(origin + offset);
                   });
}

ShakeTween DOPunchScale(Transform& transform, const Vector3& punch, float duration, int vibrato,
                        float elasticity) {
  // A punch of 0.2 on a scale of 1 with vibrato 10 and elasticity 1 peaks at 1.2, swings back to
  // 0.82 and settles at 1.
  return MakePunch(transform, duration, {punch, vibrato, elasticity}, LocalScale,
                   [](Transform& t, const Vector3& origin, const Vector3& offset) {
                     t.SetLocalScale(origin + offset);
                   });
}

ShakeTween DOPunchPosition(Transform& transform, const Vector3& punch, float duration, int vibrato,
                           float elasticity) {
  // Each render writes from the captured origin, so local positions set elsewhere during the punch
  // are overwritten.
  return MakePunch(transform, duration, {punch, vibrato, elasticity}, LocalPosition,
                   [](Transform& t, const Vector3& origin, const Vector3& offset) {
                     t.SetLocalPosition(origin + offset);
                   });
}

// Shakes and punches are found too, because StartShake sets their target.
int DOKill(Transform& transform, bool complete) { return Tweens::Kill(transform, complete); }

}  // namespace platform
