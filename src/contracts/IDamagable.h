#pragma once

namespace platform { class GameObject; }

namespace fortfire {

class IAlive;
class Projectile;

// Something a projectile (or a blow without one) can damage.
class IDamagable {
 public:
  virtual ~IDamagable() = default;
  virtual platform::GameObject& SceneObject() const = 0;
  // The living thing the damage reaches; null when there is none.
  virtual IAlive* Alive() const = 0;
  // True when the damage was applied. `projectile` may be null.
  virtual bool TryTakeDamage(Projectile* projectile, int damage) = 0;
};

}  // namespace fortfire
