/*
 * Keeps health between 0 and the maximum and announces its changes. Start fills health to the
 * maximum after Awake has replaced an unusable setting. Damage, resets and outside writes pass
 * through SetHealth, which clamps, ignores an unchanged value and lets SetIsDead raise death or
 * revival when zero is reached or left.
 */
#include "damage/Live.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/data/Reflect.h"
#include "platform/log/Log.h"

namespace fortfire {

PLATFORM_COMPONENT(Live);

void Live::Describe(platform::Reflect<Live>& r) {
  r.Field("_maxHealth", &Live::_maxHealth);
  r.Field("_debug", &Live::_debug);
  r.Property("Health", &Live::Health);
  r.Property("MaxHealth", &Live::MaxHealth);
  r.Property("IsDead", &Live::IsDead);
}

void Live::Awake() {
  if (_maxHealth <= 0) {
    platform::Log::Warning("[Live] {0}: _maxHealth {1} is not above 0; {2} is used instead",
                           gameObject().Path(), _maxHealth, DEFAULT_MAX_HEALTH);
    _maxHealth = DEFAULT_MAX_HEALTH;
  }
}

void Live::Start() { SetHealth(_maxHealth); }

void Live::SetMaxHealth(int value) {
  if (value <= 0) {
    platform::Log::Warning("[Live] {0}: a maximum health of {1} is refused; it stays {2}",
                           gameObject().name(), value, _maxHealth);
    return;
  }
  // Current health stays as it is; the new maximum first applies at the next SetHealth.
  _maxHealth = value;
}

void Live::SetHealth(int value) {
  value = std::clamp(value, 0, _maxHealth);
  if (value == _health) return;
  _health = value;
  SetIsDead(value == 0);
  OnHealthChangedEvent.Raise();
}

void Live::SetIsDead(bool value) {
  if (value == _isDead) return;
  _isDead = value;
  if (value) {
    if (_debug) platform::Log::Message("[Live] " + gameObject().name() + " IsDead");
    OnDeadEvent.Raise();
  } else {
    OnRevivedEvent.Raise();
  }
}

bool Live::TryTakeDamage(Projectile* projectile, int damage) {
  if (_isDead) return false;
  // With 30 health and 50 damage the result of -20 is clamped to 0, yet the damage event still
  // reports 50.
  SetHealth(_health - damage);
  if (_debug)
    platform::Log::Message("[Live] {0} taked damage: {1}. Remainig HP: {2}", gameObject().name(), damage, _health);
  OnDamageTakenEvent.Raise(projectile, damage);
  return true;
}

}  // namespace fortfire
