/*
 * Presents the Kaiju on the same object as a Boss: questions and settings go straight to it, and
 * its defeat, attack-start and attack-end events call the matching Boss methods. Awake has to run
 * first to find the monster and subscribe.
 */
#include "bosses/KaijuBoss.h"

#include <stdexcept>

#include "bosses/Kaiju.h"
#include "platform/core/GameObject.h"
#include "platform/data/Reflect.h"

namespace fortfire {

PLATFORM_COMPONENT(KaijuBoss);

void KaijuBoss::Describe(platform::Reflect<KaijuBoss>& r) {
  r.Base<Boss>();
  r.Property("IsAttacks", &KaijuBoss::IsAttacks);
  r.Property("IsDefeat", &KaijuBoss::IsDefeat);
}

void KaijuBoss::Awake() {
  Boss::Awake();
  _kaiju = GetComponent<fortfire::Kaiju>();
  // Fails loudly at start-up, since the subscriptions below dereference the monster. The other
  // methods still check the reference and, when it is empty, answer with an empty list, null or
  // false, or ignore the setting.
  if (!_kaiju) throw std::logic_error("KaijuBoss of \"" + gameObject().Path() + "\" needs a Kaiju beside it");
  _kaiju->OnDefeatEvent.Subscribe(*this, [this] { OnDefeat(); });
  _kaiju->OnStartAttackEvent.Subscribe(*this, [this] { OnStartAttack(); });
  _kaiju->OnEndAttackEvent.Subscribe(*this, [this] { OnEndAttack(); });
}

std::vector<Projectile*> KaijuBoss::LaunchedProjectiles() const {
  return _kaiju ? _kaiju->LaunchedProjectiles() : std::vector<Projectile*>{};
}

ITarget* KaijuBoss::Target() const { return _kaiju ? _kaiju->Target() : nullptr; }

void KaijuBoss::SetTarget(ITarget* target) {
  if (auto* kaiju = _kaiju.Get()) kaiju->SetTarget(target);
}

bool KaijuBoss::IsCanAttack() const { return _kaiju && _kaiju->IsCanAttack(); }

void KaijuBoss::SetIsCanAttack(bool value) {
  if (auto* kaiju = _kaiju.Get()) kaiju->SetIsCanAttack(value);
}

bool KaijuBoss::IsAttacks() const { return _kaiju && _kaiju->IsAttacks(); }

bool KaijuBoss::IsDefeat() const { return _kaiju && _kaiju->IsDefeat(); }

}  // namespace fortfire
