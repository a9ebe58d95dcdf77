#pragma once
#include "platform/data/EnumNames.h"
#include "platform/math/Math.h"

namespace platform {

class Material;

enum class FogMode { Linear, Exponential, ExponentialSquared };
PLATFORM_ENUM_NAMES(FogMode, "Linear", "Exponential", "ExponentialSquared")

// The scene's sky, fog and ambient light. A scene sets them through a SceneLighting object (or
// the game's time of day changes them); they go back to the defaults when a scene unloads.
class RenderSettings {
 public:
  // The sky material: its top, horizon (colour) and bottom gradient. Never null.
  static Material* skybox();
  // Null restores the default sky.
  static void SetSkybox(Material* material) { _skybox = material; }

  static bool fog() { return _fog; }
  static void SetFog(bool on) { _fog = on; }
  static const Color& fogColor() { return _fogColor; }
  static void SetFogColor(const Color& c) { _fogColor = c; }
  static FogMode fogMode() { return _fogMode; }
  static void SetFogMode(FogMode m) { _fogMode = m; }
  static float fogDensity() { return _fogDensity; }
  static void SetFogDensity(float d) { _fogDensity = d; }
  static float fogStartDistance() { return _fogStart; }
  static void SetFogStartDistance(float d) { _fogStart = d; }
  static float fogEndDistance() { return _fogEnd; }
  static void SetFogEndDistance(float d) { _fogEnd = d; }
  // Light every lit surface gets from all around, so shadowed sides stay readable.
  static const Color& ambientLight() { return _ambient; }
  static void SetAmbientLight(const Color& c) { _ambient = c; }

  // Sun shadows on lit surfaces, out to `shadowDistance` in front of the camera. A player's
  // choice rather than a scene's: scene unloads leave it as it is.
  static bool shadows() { return _shadows; }
  static void SetShadows(bool on) { _shadows = on; }
  static float shadowDistance() { return _shadowDistance; }
  static void SetShadowDistance(float d) { _shadowDistance = d > 1.0f ? d : 1.0f; }
  // How dark a surface in full shadow is against the sun's light (0 no shadow, 1 black).
  static float shadowStrength() { return _shadowStrength; }
  static void SetShadowStrength(float s) { _shadowStrength = s < 0.0f ? 0.0f : (s > 1.0f ? 1.0f : s); }

  // How much of a surface at `distance` the fog covers (0 none, 1 all).
  static float FogFactor(float distance);

  static void Reset();
  static Material& DefaultSkybox();

 private:
  static inline Material* _skybox = nullptr;
  static inline bool _fog = false;
  static inline Color _fogColor{0.75f, 0.85f, 0.95f, 1.0f};
  static inline FogMode _fogMode = FogMode::Linear;
  static inline float _fogDensity = 0.01f;
  static inline float _fogStart = 40.0f;
  static inline float _fogEnd = 250.0f;
  static inline Color _ambient{0.3f, 0.32f, 0.38f, 1.0f};
  static inline bool _shadows = true;
  static inline float _shadowDistance = 70.0f;
  static inline float _shadowStrength = 0.85f;
};

}  // namespace platform
