/*
 * Draws from the shared random generator and clamps to the same two bounds; a NaN passes through
 * Clamp unchanged.
 */
#include "contracts/Range.h"

#include "platform/random/Random.h"

namespace fortfire {

float Range::RandomValue() const { return platform::Random::Shared().Range(_minValue, _maxValue); }

float Range::Clamp(float value) const {
  if (value < _minValue) return _minValue;
  if (value > _maxValue) return _maxValue;
  return value;
}

}  // namespace fortfire
