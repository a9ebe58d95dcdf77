#pragma once
#include <functional>

#include "platform/math/Math.h"
#include "platform/tween/Tween.h"

namespace platform {

// How a tweened value type is interpolated. Fractions outside 0..1 extrapolate, so Back and
// Elastic eases overshoot.
template <class T>
struct TweenValue {
  static T Lerp(const T& a, const T& b, float f) { return a + (b - a) * f; }
  static T Add(const T& a, const T& b) { return a + b; }
  static T Change(const T& a, const T& b) { return b - a; }
  static T Scale(const T& v, float f) { return v * f; }
};

template <>
struct TweenValue<Color> {
  static Color Lerp(const Color& a, const Color& b, float f) {
    return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f,
            a.a + (b.a - a.a) * f};
  }
  static Color Add(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
  static Color Change(const Color& a, const Color& b) { return {b.r - a.r, b.g - a.g, b.b - a.b, b.a - a.a}; }
  static Color Scale(const Color& v, float f) { return {v.r * f, v.g * f, v.b * f, v.a * f}; }
};

// Rotations take the shortest way; incremental loops keep turning by the same rotation.
template <>
struct TweenValue<Quaternion> {
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float f) {
    Quaternion target = glm::dot(a, b) < 0 ? -b : b;
    return glm::normalize(glm::slerp(a, target, f));
  }
  static Quaternion Add(const Quaternion& a, const Quaternion& b) { return glm::normalize(b * a); }
  static Quaternion Change(const Quaternion& a, const Quaternion& b) { return b * glm::inverse(a); }
  static Quaternion Scale(const Quaternion& v, float f) {
    Quaternion identity = kIdentityRotation;
    return glm::slerp(identity, glm::dot(identity, v) < 0 ? -v : v, f);
  }
};

// One value from its start (read when the tween starts, after its delay) to an end value.
template <class T>
class Tweener : public Tween {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(const T&)>;

  Tweener(Getter getter, Setter setter, T end, float duration)
      : _getter(std::move(getter)), _setter(std::move(setter)), _end(end),
        _duration(std::max(0.0f, duration)) {}

  // Start from this value instead of the one found when the tween starts.
  Tweener& From(const T& start) {
    _start = start;
    _hasStart = true;
    return *this;
  }
  // The end value is an offset from the start value.
  Tweener& SetRelative(bool relative = true) {
    _relative = relative;
    return *this;
  }

  float LoopDuration() const override { return _duration; }
  const T& StartValue() const { return _start; }
  const T& EndValue() const { return _resolvedEnd; }

 protected:
  void Startup() override {
    if (!_hasStart) _start = _getter();
    _resolvedEnd = _relative ? TweenValue<T>::Add(_start, _end) : _end;
  }

  void Render(float easedTime, int increments, bool) override {
    const float fraction = _duration > 0 ? easedTime / _duration : 1.0f;
    T value = TweenValue<T>::Lerp(_start, _resolvedEnd, fraction);
    if (increments != 0) {
      T change = TweenValue<T>::Change(_start, _resolvedEnd);
      value = TweenValue<T>::Add(value, TweenValue<T>::Scale(change, static_cast<float>(increments)));
    }
    _setter(value);
  }

 private:
  Getter _getter;
  Setter _setter;
  T _start{};
  T _end;
  T _resolvedEnd{};
  float _duration;
  bool _hasStart = false;
  bool _relative = false;
};

}  // namespace platform
