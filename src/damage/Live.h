#pragma once
#include "contracts/IAlive.h"
#include "contracts/IDamagable.h"
#include "platform/core/Behaviour.h"

namespace platform { template <class T> class Reflect; }

namespace fortfire {

// Integer health between 0 and a maximum above 0, with events for change, damage, death and
// revival. On a killing blow the order is: dead, health changed, damage taken.
class Live : public platform::Behaviour, public IAlive, public IDamagable {
 public:
  static constexpr int DEFAULT_MAX_HEALTH = 100;
  static void Describe(platform::Reflect<Live>& r);

  void Awake() override;
  void Start() override;

  platform::Event<Projectile*, int> OnDamageTakenEvent;
  platform::Event<> OnRevivedEvent;

  int MaxHealth() const override { return _maxHealth; }
  // A maximum of 0 or below could never be reached by damage (or would invert the clamp), so
  // it is refused with a warning and the old one kept.
  void SetMaxHealth(int value) override;
  int Health() const override { return _health; }
  void SetHealth(int value) override;
  bool IsDead() const override { return _isDead; }

  platform::GameObject& SceneObject() const override { return gameObject(); }
  IAlive* Alive() const override { return const_cast<Live*>(this); }
  bool TryTakeDamage(Projectile* projectile, int damage) override;
  void ResetHealth() { SetHealth(_maxHealth); }

 private:
  void SetIsDead(bool value);

  int _maxHealth = DEFAULT_MAX_HEALTH;
  bool _debug = false;
  int _health = 0;
  bool _isDead = false;
};

}  // namespace fortfire
