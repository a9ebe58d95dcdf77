/*
 * Ties a piece of scenery to the death of its Live and spreads that death through the fortress.
 * Awake finds the Live, the fortress and the fortress's pieces, and enabling and disabling hold
 * the subscription. When the Live dies, OnLiveDead breaks either this piece alone or all the
 * listed pieces and then the units; how a piece breaks is left to the subclass's Destroy.
 */
#include "damage/DamagableEnvironment.h"

#include "damage/Live.h"
#include "fortress/Fortress.h"
#include "fortress/Unit.h"
#include "platform/core/GameObject.h"
#include "platform/data/Reflect.h"

namespace fortfire {

void DamagableEnvironment::Describe(platform::Reflect<DamagableEnvironment>& r) {
  r.Field("_canDestroyOtherEnvironments", &DamagableEnvironment::_canDestroyOtherEnvironments);
  r.Field("_destroyingType", &DamagableEnvironment::_destroyingType);
  r.Property("Destroyed", &DamagableEnvironment::Destroyed);
}

void DamagableEnvironment::Awake() {
  _live = GetComponent<fortfire::Live>();
  _fortress = GetComponentInParent<fortfire::Fortress>();
  _fortressEnvironments.clear();
  if (auto* fortress = _fortress.Get())
    for (auto* piece : fortress->GetComponentsInChildren<DamagableEnvironment>(true))
      _fortressEnvironments.emplace_back(piece);
  // Enabling ran before the Live was known.
  if (isActiveAndEnabled()) OnEnable();
}

void DamagableEnvironment::OnEnable() {
  auto* live = _live.Get();
  // Awake calls this a second time, so the flag keeps the handler from being added twice.
  if (!live || _subscribed) return;
  live->OnDeadEvent.Subscribe(this, &DamagableEnvironment::OnLiveDead);
  _subscribed = true;
}

void DamagableEnvironment::OnDisable() {
  if (auto* live = _live.Get(); live && _subscribed)
    live->OnDeadEvent.Unsubscribe(this, &DamagableEnvironment::OnLiveDead);
  _subscribed = false;
}

IFortress* DamagableEnvironment::Fortress() const { return _fortress.Get(); }

void DamagableEnvironment::OnLiveDead() {
  fortfire::Fortress* fortress = _fortress.Get();
  // Outside a fortress there is nothing to bring down with it.
  if (!_canDestroyOtherEnvironments || !fortress) {
    Destroy();
    return;
  }
  // The loop runs over a copy, so it stays valid even if a Destroy call changes the member list.
  const std::vector<platform::Ref<DamagableEnvironment>> pieces = _fortressEnvironments;
  for (auto& piece : pieces)
    if (auto* p = piece.Get()) p->Destroy();
  // Each unit is dealt exactly the health it has left: with 40 remaining, the damage is 40.
  for (auto* unit : fortress->Units())
    if (auto* live = unit->Live()) live->TryTakeDamage(nullptr, live->Health());
}

}  // namespace fortfire
