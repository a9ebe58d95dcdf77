/*
 * Pairs two independent ShakeProperties, so Shaker can start or skip each half on its own.
 */
#pragma once
#include "camera/ShakeProperties.h"

namespace fortfire {

// One strength of shake: a position part and a rotation part.
class ShakePreset {
 public:
  // Both halves default to not shaking, so playing an unset preset starts no tween, though it
  // still ends a running shake.
  ShakePreset() = default;
  ShakePreset(const ShakeProperties& position, const ShakeProperties& rotation)
      : _positionShake(position), _rotationShake(rotation) {}

  const ShakeProperties& Position() const { return _positionShake; }
  const ShakeProperties& Rotation() const { return _rotationShake; }

  static void Describe(platform::Reflect<ShakePreset>& r) {
    r.Field("_positionShake", &ShakePreset::_positionShake);
    r.Field("_rotationShake", &ShakePreset::_rotationShake);
  }

 private:
  ShakeProperties _positionShake;
  ShakeProperties _rotationShake;
};

}  // namespace fortfire
