#pragma once
#include "platform/data/Reflect.h"
#include "platform/math/Math.h"

namespace fortfire {

// One half of a shake (its position or its rotation part).
class ShakeProperties {
 public:
  ShakeProperties() = default;
  ShakeProperties(bool shake, float duration, int vibrato, const platform::Vector3& strength)
      : _shake(shake), _duration(duration), _vibrato(vibrato), _strength(strength) {}

  bool Shake() const { return _shake; }
  float Duration() const { return _duration; }
  int Vibrato() const { return _vibrato; }
  // Units for position, degrees for rotation, per axis.
  const platform::Vector3& Strength() const { return _strength; }

  static void Describe(platform::Reflect<ShakeProperties>& r) {
    r.Field("_shake", &ShakeProperties::_shake);
    r.Field("_duration", &ShakeProperties::_duration);
    r.Field("_vibrato", &ShakeProperties::_vibrato);
    r.Field("_strength", &ShakeProperties::_strength);
  }

 private:
  bool _shake = false;
  float _duration = 0;
  int _vibrato = 10;
  platform::Vector3 _strength{0.0f};
};

}  // namespace fortfire
