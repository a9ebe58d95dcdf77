/*
 * Applies a level's time of day to the scene and answers questions about the level. On Start the
 * optional time-of-day data sets the sun, skybox, fog, ambient light and night lamps; without it
 * the scene's look is left alone. The boss and the field of view are worked out on request.
 */
#include "game/Level.h"

#include "game/LevelsManager.h"
#include "bosses/Boss.h"
#include "effects/NightLights.h"
#include "effects/Sun.h"
#include "effects/TimeOfDayData.h"
#include "platform/data/Reflect.h"
#include "platform/log/Log.h"
#include "platform/render/RenderSettings.h"

namespace fortfire {

PLATFORM_COMPONENT(Level);

void Level::Describe(platform::Reflect<Level>& r) {
  r.Field("_type", &Level::_type);
  r.Field("_difficulty", &Level::_difficulty);
  r.Field("_nuke", &Level::_nuke);
  r.Field("_nukeFree", &Level::_nukeFree);
  r.Field("_hasBonusLevel", &Level::_hasBonusLevel);
  r.Field("_additionalEnemyHelicoptersPlaces", &Level::_additionalEnemyHelicoptersPlaces);
  r.Field("_timeOfDayData", &Level::_timeOfDayData);
  r.Inject(&Level::_levelsManager, "_levelsManager");
  r.Inject(&Level::_sun, "_sun");
  r.Property("Type", &Level::TypeName);
  r.Property("Name", &Level::Name);
  r.Property("FOV", &Level::FOV);
}

void Level::Start() {
  if (_timeOfDayData) ApplyTimeOfDay();
}

void Level::ApplyTimeOfDay() {
  if (_sun) _sun->SetIntencity(_timeOfDayData->LightIntencity());
  platform::RenderSettings::SetSkybox(_timeOfDayData->SkyboxMaterial());
  platform::RenderSettings::SetFogColor(_timeOfDayData->FogColor());
  // Ambient light is optional in the data; when it is not set, the current ambient light stays.
  if (const auto& ambient = _timeOfDayData->AmbientLight()) platform::RenderSettings::SetAmbientLight(*ambient);
  // Only active lamps are found: lamps that start switched off in the template stay off.
  if (auto* lights = GetComponentInChildren<NightLights>(false)) {
    lights->SetIsActive(_timeOfDayData->Type() == TimeOfDayType::Night);
  } else {
    platform::Log::Debug("Light lights is not found");
  }
}

const std::string& Level::Name() const { return gameObject().name(); }

std::string Level::TypeName() const { return platform::EnumName(_type); }

IPlayingCharacter* Level::Boss() const {
  // A separate flag marks the search as done, because a null _boss is also the answer for a level
  // without one. The search is not repeated, so a boss added after the first call is not found.
  if (!_bossLookedUp) {
    _bossLookedUp = true;
    _boss = GetComponentInChildren<fortfire::Boss>();
  }
  return _boss.Get();
}

float Level::FOV() const {
  if (!_levelsManager) return 60.0f;
  // Only the bonus boss fight gets the boss view; an ordinary BossFight level uses the default
  // one.
  return _type == LevelType::BonusBossFight ? _levelsManager->BossLevelFov() : _levelsManager->DefaultLevelFov();
}

}  // namespace fortfire
