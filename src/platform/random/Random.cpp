#include "platform/random/Random.h"

#include <cmath>

namespace platform {

namespace {
constexpr float TWO_PI = 6.28318530717958647692f;
}

void Random::Seed(std::uint64_t seed) {
  _seed = seed;
  _engine.seed(seed);
}

float Random::Value() {
  // 24 bits fill a float's mantissa exactly, so every step is representable and 1 is reachable.
  constexpr std::uint64_t STEPS = (1u << 24) - 1;
  return static_cast<float>(_engine() >> 40) / static_cast<float>(STEPS);
}

float Random::Range(float min, float max) {
  const float value = min + (max - min) * Value();
  // Rounding may step a hair outside the bounds; keep the promise of an inclusive range.
  return std::fmin(std::fmax(value, std::fmin(min, max)), std::fmax(min, max));
}

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
  // Rejecting the top sliver of outputs keeps every value equally likely.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t draw;
  do {
    draw = _engine();
  } while (draw >= limit);
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(draw % span));
}

Vector3 Random::InsideUnitSphere() {
  for (;;) {
    const Vector3 point(Signed(), Signed(), Signed());
    if (glm::dot(point, point) <= 1.0f) return point;
  }
}

Vector2 Random::InsideUnitCircle() {
  for (;;) {
    const Vector2 point(Signed(), Signed());
    if (glm::dot(point, point) <= 1.0f) return point;
  }
}

Vector3 Random::OnUnitSphere() {
  // Uniform height and angle give a uniform spread over the surface.
  const float z = Signed();
  const float angle = Value() * TWO_PI;
  const float ring = std::sqrt(std::fmax(0.0f, 1.0f - z * z));
  return glm::normalize(Vector3(ring * std::cos(angle), ring * std::sin(angle), z));
}

Random& Random::Shared() {
  static Random shared;
  return shared;
}

std::uint64_t Random::SeedFromEntropy() {
  std::random_device device;
  return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

}  // namespace platform
