#pragma once
#include <cstdint>
#include <random>

#include "platform/math/Math.h"

namespace platform {

// A seeded source of random numbers. The same seed gives the same sequence on every machine:
// the generator's output is fixed by the C++ standard and the mappings below are our own.
class Random {
 public:
  static constexpr std::uint64_t DEFAULT_SEED = 20240917;

  explicit Random(std::uint64_t seed = DEFAULT_SEED) { Seed(seed); }

  void Seed(std::uint64_t seed);
  std::uint64_t CurrentSeed() const { return _seed; }

  // Uniform in [0, 1], both ends included.
  float Value();
  // Uniform in [min, max], both ends included; the bounds may come in either order.
  float Range(float min, float max);
  // Uniform in [min, maxExclusive); gives min when the range is empty.
  int Range(int min, int maxExclusive);

  // A point in or on the sphere / circle of radius 1, uniform over its volume / area.
  Vector3 InsideUnitSphere();
  Vector2 InsideUnitCircle();
  // A direction, uniform over the sphere's surface (length 1).
  Vector3 OnUnitSphere();

  // The process-wide instance; the engine seeds it from --seed.
  static Random& Shared();
  // A seed from the operating system, for runs without --seed.
  static std::uint64_t SeedFromEntropy();

 private:
  // Uniform in [-1, 1].
  float Signed() { return Value() * 2.0f - 1.0f; }

  std::mt19937_64 _engine;
  std::uint64_t _seed = DEFAULT_SEED;
};

}  // namespace platform
