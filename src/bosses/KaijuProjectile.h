#pragma once
#include "bosses/ProjectileColor.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform {
class GameObject;
template <class T> class Reflect;
}  // namespace platform

namespace fortfire {

class Projectile;

// Paints a monster's thrown projectile: one of three models is shown.
class KaijuProjectile : public platform::Behaviour {
 public:
  static void Describe(platform::Reflect<KaijuProjectile>& r);

  void Awake() override;

  ProjectileColor Color() const { return _color; }
  // Showing the model of `color` alone; nothing when it is the colour already shown.
  void SetColor(ProjectileColor color);
  fortfire::Projectile* Projectile() const { return _projectile.Get(); }

 private:
  platform::Ref<platform::GameObject> _blueModel;
  platform::Ref<platform::GameObject> _redModel;
  platform::Ref<platform::GameObject> _greenModel;
  ProjectileColor _color = ProjectileColor::Blue;
  platform::Ref<fortfire::Projectile> _projectile;
};

}  // namespace fortfire
