/*
 * Switches a thrown projectile between its blue, red and green models so that the one matching the
 * colour is active; a model left unassigned is skipped.
 */
#include "bosses/KaijuProjectile.h"

#include "ballistics/Projectile.h"
#include "platform/core/GameObject.h"
#include "platform/data/Reflect.h"

namespace fortfire {

PLATFORM_COMPONENT(KaijuProjectile);

void KaijuProjectile::Describe(platform::Reflect<KaijuProjectile>& r) {
  r.Field("_blueModel", &KaijuProjectile::_blueModel);
  r.Field("_redModel", &KaijuProjectile::_redModel);
  r.Field("_greenModel", &KaijuProjectile::_greenModel);
  r.Property("Color", &KaijuProjectile::Color);
}

void KaijuProjectile::Awake() { _projectile = GetComponent<fortfire::Projectile>(); }

void KaijuProjectile::SetColor(ProjectileColor color) {
  // The stored colour starts as Blue, so a first call with Blue touches no model: the object has
  // to start with its blue model shown alone.
  if (color == _color) return;
  _color = color;
  const std::pair<platform::Ref<platform::GameObject>&, ProjectileColor> models[] = {
      {_blueModel, ProjectileColor::Blue}, {_redModel, ProjectileColor::Red}, {_greenModel, ProjectileColor::Green}};
  for (auto& [model, shows] : models)
    if (auto* object = model.Get()) object->SetActive(shows == color);
}

}  // namespace fortfire
