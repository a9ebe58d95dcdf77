#include "effects/Extensions.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/log/Log.h"
#include "platform/render/MeshRenderer.h"

namespace fortfire {

// Single precision throughout, as the prices and rewards are floats: in double, 0.35f / 0.1f is
// a shade under 3.5 and would round down, where the float quotient is the exact half.
float Extensions::RoundTo(float roundingValue, float roundValue) {
  const float q = roundingValue / roundValue;
  float integer = 0;
  const float fraction = std::modf(q, &integer);
  const bool even = std::fmod(integer, 2.0f) == 0.0f;
  float rounded;
  if (q >= 0) {
    rounded = fraction == 0.5f ? (even ? integer : integer + 1) : std::floor(q + 0.5f);
  } else {
    rounded = fraction == -0.5f ? (even ? integer : integer - 1) : std::ceil(q - 0.5f);
  }
  return rounded * roundValue;
}

float Extensions::RoundToFloor(float roundingValue, float roundValue) {
  return std::floor(roundingValue / roundValue) * roundValue;
}

float Extensions::RoundToCeil(float roundingValue, float roundValue) {
  return std::ceil(roundingValue / roundValue) * roundValue;
}

int Extensions::PercentOf(float current, float max) {
  if (max == 0.0f) return 0;
  const float percent = std::trunc(current / max * 100.0f);
  if (std::isnan(percent)) return 0;
  // Converting a float beyond int's range is undefined; saturate instead.
  if (percent >= 2147483648.0f) return std::numeric_limits<int>::max();
  if (percent < -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(percent);
}

std::string Extensions::OneDecimalText(long long value, long long divisor) {
  if (divisor <= 0) throw std::invalid_argument("OneDecimalText needs a positive divisor");
  // Tenths of value / divisor, rounded half away from zero in whole numbers, so 1450 / 1000 is
  // 1.5 every time rather than whatever the nearest double to 1.45 rounds to.
  const bool negative = value < 0;
  const unsigned __int128 magnitude =
      negative ? static_cast<unsigned __int128>(-(value + 1)) + 1 : static_cast<unsigned __int128>(value);
  const unsigned __int128 d = static_cast<unsigned __int128>(divisor);
  const unsigned __int128 tenths = (magnitude * 20 + d) / (2 * d);
  const auto whole = static_cast<unsigned long long>(tenths / 10);
  const auto fraction = static_cast<unsigned>(tenths % 10);
  // Appended piece by piece: GCC 12 warns about a string prepended to a temporary.
  std::string text = negative && tenths != 0 ? "-" : "";
  text += std::to_string(whole);
  if (fraction != 0) text.append(".").append(std::to_string(fraction));
  return text;
}

platform::Vector3 Extensions::GetRight(const platform::Vector3& v) { return {-v.z, 0.0f, v.x}; }

float Extensions::Angle(const platform::Vector3& v) {
  const platform::Vector3 flat(v.x, 0.0f, v.z);
  const float lengths = glm::length(v) * glm::length(flat);
  if (lengths <= 1e-15f) return 0.0f;  // no horizontal part: no angle to measure
  const float c = glm::clamp(glm::dot(v, flat) / lengths, -1.0f, 1.0f);
  return glm::degrees(std::acos(c));
}

bool Extensions::Contains(platform::LayerMask layermask, int layer) {
  return ((layermask.value >> (((layer % 32) + 32) % 32)) & 1u) != 0;
}

void Extensions::SetMaterial(platform::MeshRenderer& meshRenderer, int index, platform::Material* material) {
  auto materials = meshRenderer.materials();
  if (index < 0 || index >= static_cast<int>(materials.size())) {
    platform::Log::Warning("[Extensions] {0} has no material slot {1}", meshRenderer.gameObject().Path(), index);
    return;
  }
  materials[static_cast<size_t>(index)] = material;
  meshRenderer.SetMaterials(std::move(materials));
}

void Extensions::SetMaterial(platform::MeshRenderer& meshRenderer, platform::Material* material) {
  auto materials = meshRenderer.materials();
  for (auto& slot : materials) slot = material;
  meshRenderer.SetMaterials(std::move(materials));
}

}  // namespace fortfire
