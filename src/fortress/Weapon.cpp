/*
 * Gives a weapon its shot effects, its sound and its aim. Each muzzle supplies a shoot point and
 * plays its own particles, while the weapon plays one sound shared by its muzzles. Awake finds the
 * sound player that PlayShootFX later needs, and only warns about incomplete muzzles.
 */
#include "fortress/Weapon.h"

#include "effects/ParticleEffect.h"
#include "platform/core/GameObject.h"
#include "platform/data/Reflect.h"
#include "platform/log/Log.h"
#include "platform/math/MathUtils.h"
#include "platform/render/ParticleSystem.h"
#include "services/SoundPlayer.h"
#include "services/SoundSO.h"

namespace fortfire {

PLATFORM_COMPONENT(Weapon);

void Muzzle::Describe(platform::Reflect<Muzzle>& r) {
  r.Field("_shootPoint", &Muzzle::_shootPoint);
  r.Field("_shootFX", &Muzzle::_shootFX);
}

platform::Vector3 Muzzle::ShootPoint() const {
  auto* point = _shootPoint.Get();
  // Without a shoot point this is the world origin, not the weapon's position, so callers should
  // ask HasShootPoint first.
  return point ? point->position() : platform::Vector3(0.0f);
}

void Muzzle::PlayShootFX() const {
  if (auto* fx = _shootFX.Get()) ParticleEffect::Play(*fx);
}

void Weapon::Describe(platform::Reflect<Weapon>& r) {
  r.Field("_muzzles", &Weapon::_muzzles);
  r.Field("_shootSound", &Weapon::_shootSound);
  r.Field("_shootSoundCooldown", &Weapon::_shootSoundCooldown);
}

void Weapon::Awake() {
  _soundPlayer = GetComponent<SoundPlayer>();
  if (_muzzles.empty()) platform::Log::Warning("[Weapon] {0} has no muzzle and will not fire", gameObject().Path());
  for (size_t i = 0; i < _muzzles.size(); ++i)
    if (!_muzzles[i].HasShootPoint())
      platform::Log::Warning("[Weapon] {0}: muzzle {1} has no shoot point and will not fire", gameObject().Path(), i);
}

void Weapon::PlayShootFX(bool playSound) {
  platform::Log::Debug("Play shoot sound: {0}", _shootSoundCooldown.IsCoolingDown());
  if (!playSound || !_shootSound || _shootSoundCooldown.IsCoolingDown()) return;
  SoundPlayer* player = _soundPlayer.Get();
  if (!player) return;
  player->PlayOneShot(_shootSound);
  // Started only after a sound was really played: calls that are muted or held back do not
  // lengthen the wait.
  _shootSoundCooldown.StartCooldown();
}

platform::Vector3 Weapon::Direction() const { return transform().forward(); }

void Weapon::SetDirection(const platform::Vector3& direction) {
  // NaN compares false with the length limit, so it needs the finite check. Lengths under 1e-6 are
  // dropped because normalizing them gives no usable direction; (0, 0, 5) passes and becomes (0,
  // 0, 1).
  if (!platform::IsFinite(direction) || glm::length(direction) < 1e-6f) return;
  transform().SetRotation(platform::LookRotation(glm::normalize(direction)));
}

}  // namespace fortfire
