/*
 * Relays clip events, bound by name in Describe, to the Kaiju found in Awake and to the camera
 * shaker. Hits, pick-ups and throws call the method of the same purpose on the monster, while the
 * step handlers meet in ShakeMedium and a fall shakes heavily. With no monster found, or no
 * container or shaker to be had, the event is dropped quietly.
 */
#include "bosses/KaijuAnimationEventsProvider.h"

#include "bosses/Kaiju.h"
#include "contracts/IShaker.h"
#include "platform/data/Reflect.h"
#include "platform/di/Container.h"

namespace fortfire {

PLATFORM_COMPONENT(KaijuAnimationEventsProvider);

void KaijuAnimationEventsProvider::Describe(platform::Reflect<KaijuAnimationEventsProvider>& r) {
  r.Inject(&KaijuAnimationEventsProvider::_container, "_container");
  r.Handler("OnHit", &KaijuAnimationEventsProvider::OnHit);
  r.Handler("OnLeftStep", &KaijuAnimationEventsProvider::OnLeftStep);
  r.Handler("OnRightStep", &KaijuAnimationEventsProvider::OnRightStep);
  r.Handler("OnStep", &KaijuAnimationEventsProvider::OnStep);
  r.Handler("OnFall", &KaijuAnimationEventsProvider::OnFall);
  r.Handler("PickUp", &KaijuAnimationEventsProvider::PickUp);
  r.Handler("Throw", &KaijuAnimationEventsProvider::Throw);
}

void KaijuAnimationEventsProvider::Awake() { _boss = GetComponentInParent<Kaiju>(); }

void KaijuAnimationEventsProvider::OnHit() {
  if (auto* boss = _boss.Get()) boss->Hit();
}

void KaijuAnimationEventsProvider::PickUp() {
  if (auto* boss = _boss.Get()) boss->PickUp();
}

void KaijuAnimationEventsProvider::Throw() {
  if (auto* boss = _boss.Get()) boss->Throw();
}

void KaijuAnimationEventsProvider::ShakeMedium() {
  // The shaker is looked up again on each shake instead of being kept, so there is no stored
  // pointer to go stale.
  if (auto* shaker = _container ? _container->TryResolve<IShaker>() : nullptr) shaker->ShakeMedium();
}

void KaijuAnimationEventsProvider::OnFall() {
  if (auto* shaker = _container ? _container->TryResolve<IShaker>() : nullptr) shaker->ShakeHeavy();
}

}  // namespace fortfire
