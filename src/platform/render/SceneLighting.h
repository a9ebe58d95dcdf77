/*
 * Holds one scene's sky, fog and ambient light as reflected fields and pushes them into the global
 * RenderSettings on Awake. If several wake, the last one wins.
 */
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/data/Reflect.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"

namespace platform {

// A scene's sky, fog and ambient light as designer data; applied when the object wakes.
class SceneLighting : public Behaviour {
 public:
  void Awake() override { Apply(); }
  void Apply() const;

  // These strings are the keys in designer data, so renaming one breaks existing files.
  static void Describe(Reflect<SceneLighting>& r) {
    r.Field("_skybox", &SceneLighting::_skybox);
    r.Field("_fog", &SceneLighting::_fog);
    r.Field("_fogColor", &SceneLighting::_fogColor);
    r.Field("_fogMode", &SceneLighting::_fogMode);
    r.Field("_fogDensity", &SceneLighting::_fogDensity);
    r.Field("_fogStart", &SceneLighting::_fogStart);
    r.Field("_fogEnd", &SceneLighting::_fogEnd);
    r.Field("_ambientLight", &SceneLighting::_ambientLight);
  }

 private:
  Material* _skybox = nullptr;
  // The values from here down match RenderSettings::Reset, so an untouched component leaves the
  // default look; change both together.
  bool _fog = false;
  Color _fogColor{0.75f, 0.85f, 0.95f, 1.0f};
  FogMode _fogMode = FogMode::Linear;
  float _fogDensity = 0.01f;
  float _fogStart = 40.0f;
  float _fogEnd = 250.0f;
  Color _ambientLight{0.3f, 0.32f, 0.38f, 1.0f};
};

}  // namespace platform
