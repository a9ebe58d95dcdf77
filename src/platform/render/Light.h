#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/data/Reflect.h"
#include "platform/math/Math.h"

namespace platform {

enum class LightType { Directional, Point };
PLATFORM_ENUM_NAMES(LightType, "Directional", "Point")

// A directional light shines along its transform's forward: the first active, enabled one is the
// scene's sun. A point light (a lamp, a fire) shines from its position and fades to nothing at
// its range; the renderer takes the point lights nearest the camera (MAX_POINT_LIGHTS a frame).
class Light : public Behaviour {
 public:
  Light();
  ~Light() override;

  static constexpr int MAX_POINT_LIGHTS = 8;

  LightType type() const { return _type; }
  void SetType(LightType t) { _type = t; }
  float range() const { return _range; }
  void SetRange(float v) { _range = v; }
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
    r.Field("_range", &Light::_range);
    r.Check([](const Light& l, Checker& c) {
      if (!(l._range > 0)) c.Fail("_range", "must be above 0 (the distance at which the light fades out)");
      if (!(l._intensity >= 0)) c.Fail("_intensity", "must not be negative");
    });
  }
  // Every active, enabled point light of the scene.
  static std::vector<Light*> PointLights();

 private:
  LightType _type = LightType::Directional;
  float _intensity = 1.0f;
  float _range = 8.0f;
  Color _color{1.0f, 0.96f, 0.88f, 1.0f};
};

}  // namespace platform
