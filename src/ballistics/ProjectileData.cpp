/*
 * Describes one kind of projectile as a data asset. Describe binds the file's fields, and OnLoaded
 * checks the loaded values, throwing a DataError that names the file and field.
 */
#include "ballistics/ProjectileData.h"

#include "platform/app/Engine.h"
#include "platform/data/AssetDatabase.h"

namespace fortfire {

PLATFORM_ASSET(ProjectileData);

void ProjectileData::Describe(platform::Reflect<ProjectileData>& r) {
  r.Field("_pool", &ProjectileData::_pool);
  r.Field("_damage", &ProjectileData::_damage);
  r.Field("_force", &ProjectileData::_force);
  r.Field("_destroyingType", &ProjectileData::_destroyingType);
}

void ProjectileData::OnLoaded() {
  const std::string file = platform::Engine::Get().Assets().FileOf(assetPath());
  // The first fault found is the one reported. A damage of 0 passes, -1 does not.
  if (_pool.empty()) throw platform::DataError(file, "/_pool", "a projectile kind needs the name of its pool");
  if (_damage < 0)
    throw platform::DataError(file, "/_damage", "damage must not be negative, found " + std::to_string(_damage));
}

}  // namespace fortfire
