#pragma once
#include <string>

#include "platform/core/Layers.h"
#include "platform/math/Math.h"

namespace platform {
class MeshRenderer;
class Material;
}  // namespace platform

namespace fortfire {

// Small shared functions; their rounding rules decide prices and rewards.
class Extensions {
 public:
  // To the nearest multiple of roundValue; an exact half goes to the even multiple.
  static float RoundTo(float roundingValue, float roundValue);
  static float RoundToFloor(float roundingValue, float roundValue);
  static float RoundToCeil(float roundingValue, float roundValue);
  // current / max * 100, truncated toward zero; 0 when max is 0.
  static int PercentOf(float current, float max);
  // value / divisor with at most one decimal ("0.#"), rounded half away from zero:
  // OneDecimalText(1500, 1000) is "1.5", OneDecimalText(2000, 1000) is "2" (for "1.5k" texts).
  static std::string OneDecimalText(long long value, long long divisor);
  // The cross product with the up axis: (-z, 0, x).
  static platform::Vector3 GetRight(const platform::Vector3& vector);
  // Unsigned degrees between the vector and its horizontal projection.
  static float Angle(const platform::Vector3& vector);
  static bool Contains(platform::LayerMask layermask, int layer);
  // Replace one material slot, or every slot, keeping the other slots' own materials.
  static void SetMaterial(platform::MeshRenderer& meshRenderer, int index, platform::Material* material);
  static void SetMaterial(platform::MeshRenderer& meshRenderer, platform::Material* material);
};

}  // namespace fortfire
