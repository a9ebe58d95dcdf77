#pragma once
#include "platform/data/Reflect.h"

namespace fortfire {

// A designer-set interval of floats with a random pick and a clamp.
class Range {
 public:
  Range() = default;
  Range(float minValue, float maxValue) : _minValue(minValue), _maxValue(maxValue) {}

  float MinValue() const { return _minValue; }
  void SetMinValue(float v) { _minValue = v; }
  float MaxValue() const { return _maxValue; }
  void SetMaxValue(float v) { _maxValue = v; }

  // Uniform between MinValue and MaxValue, both ends included; a fresh draw on every call.
  float RandomValue() const;
  float Clamp(float value) const;

  static void Describe(platform::Reflect<Range>& r) {
    r.Field("_minValue", &Range::_minValue);
    r.Field("_maxValue", &Range::_maxValue);
  }

 private:
  float _minValue = 0.0f;
  float _maxValue = 0.0f;
};

}  // namespace fortfire
