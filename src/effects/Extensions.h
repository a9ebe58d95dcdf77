#pragma once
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
  // current / max * 100, truncated toward zero.
  static int PercentOf(float current, float max);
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
