#pragma once
#include "contracts/IDamagable.h"
#include "contracts/IFortress.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace fortfire {

class IAlive;

// Sits on a collider's object and passes damage unchanged to the living thing above it, and
// tells which fortress the collider belongs to.
class HitBox : public platform::Behaviour, public IDamagable, public IFortressable {
 public:
  void Awake() override;

  platform::GameObject& SceneObject() const override { return gameObject(); }
  IAlive* Alive() const override { return _alive.Get(); }
  // Refused (false) when there is nothing damagable above.
  bool TryTakeDamage(Projectile* projectile, int damage) override;
  IFortress* Fortress() const override { return _fortress.Get(); }

 private:
  platform::Ref<IDamagable> _damagable;
  platform::Ref<IAlive> _alive;
  platform::Ref<IFortress> _fortress;
};

}  // namespace fortfire
