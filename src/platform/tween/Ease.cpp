/*
 * Turns a tween's progress t into an eased fraction. Evaluate first pins t at or outside the ends
 * to exactly 0 or 1, then picks a formula by Ease value, calling the helpers above it for the
 * power, elastic, bounce and flash curves. The In and InOut forms of bounce are built from
 * OutBounce by mirroring and halving. Overshoot matters only to the elastic, back and flash
 * curves, and results may leave the 0 to 1 range on the first two. Nothing is stored between
 * calls.
 */
#include "platform/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace platform {
namespace {

constexpr float PI = std::numbers::pi_v<float>;

// Four parabolas of the same steepness; each branch shifts t to its arc's lowest point and adds
// that point's height. For t = 0.5 the second branch gives t = -0.04545, so 0.015625 + 0.75 =
// 0.765625.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
  if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float InPower(float t, int power) {
  float r = 1;
  for (int i = 0; i < power; ++i) r *= t;
  return r;
}
float OutPower(float t, int power) { return 1 - InPower(1 - t, power); }
float InOutPower(float t, int power) {
  // Both halves reach 0.5 at t = 0.5, so the curve has no jump there.
  return t < 0.5f ? InPower(2 * t, power) / 2 : 1 - InPower(2 - 2 * t, power) / 2;
}

// Amplitude follows the overshoot (1.70158 gives the classic curve's amplitude of 1).
float ElasticAmplitude(float overshoot) { return std::max(1.0f, overshoot / DEFAULT_OVERSHOOT); }

float InElastic(float t, float overshoot) {
  if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
  const float period = 0.3f, a = ElasticAmplitude(overshoot);
  // asin needs 1 / a within 1, which the amplitude's floor of 1 ensures. This shift makes the
  // formula reach exactly 1 at t = 1, whatever the amplitude.
  const float s = period / (2 * PI) * std::asin(1 / a);
  t -= 1;
  return -(a * std::pow(2.0f, 10 * t) * std::sin((t - s) * (2 * PI) / period));
}

float OutElastic(float t, float overshoot) {
  if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
  const float period = 0.3f, a = ElasticAmplitude(overshoot);
  const float s = period / (2 * PI) * std::asin(1 / a);
  return a * std::pow(2.0f, -10 * t) * std::sin((t - s) * (2 * PI) / period) + 1;
}

// Rises and falls `flashes` times, ending on a rise so that the tween ends at its end value.
float Flash(float t, float flashes) {
  const int n = std::max(1, static_cast<int>(std::lround(flashes)));
  // An odd number of ramps makes the last one rise. With n = 2 there are three: t = 0.4 gives
  // phase 1.2, a falling ramp, so 0.8.
  const float phase = t * static_cast<float>(2 * n - 1);
  const float local = phase - std::floor(phase);
  const bool rising = (static_cast<int>(std::floor(phase)) % 2) == 0;
  return rising ? local : 1 - local;
}

}  // namespace

float Evaluate(Ease ease, float t, float overshoot) {
  // Without these guards InExpo would start at 2^-10 instead of 0, and OutExpo would stop just
  // short of 1.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * PI / 2);
    case Ease::OutSine: return std::sin(t * PI / 2);
    case Ease::InOutSine: return -(std::cos(PI * t) - 1) / 2;
    case Ease::InQuad: return InPower(t, 2);
    case Ease::OutQuad: return OutPower(t, 2);
    case Ease::InOutQuad: return InOutPower(t, 2);
    case Ease::InCubic: return InPower(t, 3);
    case Ease::OutCubic: return OutPower(t, 3);
    case Ease::InOutCubic: return InOutPower(t, 3);
    case Ease::InQuart: return InPower(t, 4);
    case Ease::OutQuart: return OutPower(t, 4);
    case Ease::InOutQuart: return InOutPower(t, 4);
    case Ease::InQuint: return InPower(t, 5);
    case Ease::OutQuint: return OutPower(t, 5);
    case Ease::InOutQuint: return InOutPower(t, 5);
    case Ease::InExpo: return std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                      : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
    case Ease::InElastic: return InElastic(t, overshoot);
    case Ease::OutElastic: return OutElastic(t, overshoot);
    case Ease::InOutElastic:
      return t < 0.5f ? InElastic(2 * t, overshoot) / 2 : (OutElastic(2 * t - 1, overshoot) + 1) / 2;
    // Dips below 0 first: t = 0.5 with overshoot 1.70158 gives about -0.088.
    case Ease::InBack: return t * t * ((overshoot + 1) * t - overshoot);
    case Ease::OutBack: {
      const float u = t - 1;
      return u * u * ((overshoot + 1) * u + overshoot) + 1;
    }
    case Ease::InOutBack: {
      const float s = overshoot * 1.525f;
      const float u = 2 * t;
      if (u < 1) return u * u * ((s + 1) * u - s) / 2;
      const float v = u - 2;
      return (v * v * ((s + 1) * v + s) + 2) / 2;
    }
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    // Here overshoot carries the number of flashes, rounded and at least 1.
    case Ease::Flash: return Flash(t, overshoot);
  }
  // An Ease value without a case runs linearly.
  return t;
}

}  // namespace platform
