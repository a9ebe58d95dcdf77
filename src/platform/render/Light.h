#pragma once
#include "platform/core/Behaviour.h"
#include "platform/data/Reflect.h"
#include "platform/math/Math.h"

namespace platform {

enum class LightType { Directional };
PLATFORM_ENUM_NAMES(LightType, "Directional")

// A light shining along its transform's forward. The first active, enabled directional light
// lights the scene.
class Light : public Behaviour {
 public:
  Light();
  ~Light() override;

  LightType type() const { return _type; }
  float intensity() const { return _intensity; }
  void SetIntensity(float v) { _intensity = v; }
  const Color& color() const { return _color; }
  void SetColor(const Color& c) { _color = c; }

  // The light that lights the scene now, or null.
  static Light* Main();

  static void Describe(Reflect<Light>& r) {
    r.Field("_type", &Light::_type);
    r.Field("_intensity", &Light::_intensity);
    r.Field("_color", &Light::_color);
  }

 private:
  LightType _type = LightType::Directional;
  float _intensity = 1.0f;
  Color _color{1.0f, 0.96f, 0.88f, 1.0f};
};

}  // namespace platform
