#pragma once
#include "platform/data/AssetDatabase.h"
#include <optional>

#include "platform/render/Material.h"

namespace fortfire {

enum class TimeOfDayType { Day = 0, Night = 1 };
PLATFORM_ENUM_NAMES(TimeOfDayType, "Day", "Night")

// How a level is lit: the main light's strength, the sky and the fog, optionally the ambient
// light (a night is dark only when the light that reaches everything dims too), and whether it
// is night (which switches the level's lamps on). Files live in assets/TimesOfDay/.
class TimeOfDayData : public platform::DataAsset {
 public:
  TimeOfDayType Type() const { return _type; }
  float LightIntencity() const { return _lightIntencity; }
  platform::Material* SkyboxMaterial() const { return _skyboxMaterial; }
  const platform::Color& FogColor() const { return _fogColor; }
  // None keeps the scene's own ambient light.
  const std::optional<platform::Color>& AmbientLight() const { return _ambientLight; }

  static void Describe(platform::Reflect<TimeOfDayData>& r) {
    r.Field("_type", &TimeOfDayData::_type);
    r.Field("_lightIntencity", &TimeOfDayData::_lightIntencity);
    r.Field("_skyboxMaterial", &TimeOfDayData::_skyboxMaterial);
    r.Field("_fogColor", &TimeOfDayData::_fogColor);
    r.Field("_ambientLight", &TimeOfDayData::_ambientLight);
  }

 private:
  TimeOfDayType _type = TimeOfDayType::Day;
  float _lightIntencity = 1.0f;
  platform::Material* _skyboxMaterial = nullptr;
  platform::Color _fogColor{0.75f, 0.85f, 0.95f, 1.0f};
  std::optional<platform::Color> _ambientLight;
};

}  // namespace fortfire
