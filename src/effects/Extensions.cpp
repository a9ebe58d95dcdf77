#include "effects/Extensions.h"

#include <cmath>

#include "platform/log/Log.h"
#include "platform/render/MeshRenderer.h"

namespace fortfire {

float Extensions::RoundTo(float roundingValue, float roundValue) {
  const double q = static_cast<double>(roundingValue) / roundValue;
  double integer = 0;
  const double fraction = std::modf(q, &integer);
  const bool even = std::fmod(integer, 2.0) == 0.0;
  double rounded;
  if (q >= 0) {
    rounded = fraction == 0.5 ? (even ? integer : integer + 1) : std::floor(q + 0.5);
  } else {
    rounded = fraction == -0.5 ? (even ? integer : integer - 1) : std::ceil(q - 0.5);
  }
  return static_cast<float>(rounded * roundValue);
}

float Extensions::RoundToFloor(float roundingValue, float roundValue) {
  return std::floor(roundingValue / roundValue) * roundValue;
}

float Extensions::RoundToCeil(float roundingValue, float roundValue) {
  return std::ceil(roundingValue / roundValue) * roundValue;
}

int Extensions::PercentOf(float current, float max) {
  return static_cast<int>(std::trunc(static_cast<double>(current) / max * 100.0));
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
