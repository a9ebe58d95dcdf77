/*
 * Breaks a fracturable object at the point where a projectile last hit it. Awake finds the
 * Fracturable and the Live and listens for damage, and each hit by a projectile stores its
 * position. Demolish acts once and queues Break, which fractures the object at that point, turns
 * off the intact colliders and gives each piece a SinkingDebris.
 */
#include "damage/FracturableDemolishable.h"

#include "ballistics/Projectile.h"
#include "damage/Live.h"
#include "damage/SinkingDebris.h"
#include "platform/core/GameObject.h"
#include "platform/data/Reflect.h"
#include "platform/fracture/Fracturable.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"

namespace fortfire {

PLATFORM_COMPONENT(FracturableDemolishable);

void FracturableDemolishable::Describe(platform::Reflect<FracturableDemolishable>& r) {
  r.Field("_fracturable", &FracturableDemolishable::_fracturable);
  r.Field("_force", &FracturableDemolishable::_force);
  r.Field("_intactColliders", &FracturableDemolishable::_intactColliders);
  r.Field("_cleanupDelay", &FracturableDemolishable::_cleanupDelay);
  r.Field("_sinkDuration", &FracturableDemolishable::_sinkDuration);
  r.Field("_sinkDepth", &FracturableDemolishable::_sinkDepth);
  r.Check([](const FracturableDemolishable& d, platform::Checker& c) {
    // Written as a negated >= so that NaN fails as well; a plain "less than zero" test would let
    // it pass.
    if (!(d._force >= 0)) c.Fail("_force", "must not be negative");
    if (!(d._cleanupDelay >= 0)) c.Fail("_cleanupDelay", "must not be negative");
    if (!(d._sinkDuration >= 0)) c.Fail("_sinkDuration", "must not be negative");
    if (!(d._sinkDepth >= 0)) c.Fail("_sinkDepth", "must not be negative");
  });
}

void FracturableDemolishable::Awake() {
  if (!_fracturable) _fracturable = GetComponent<platform::Fracturable>();
  if (!_fracturable)
    platform::Log::Warning("[FracturableDemolishable] {0} has no Fracturable; it cannot break", gameObject().Path());
  _live = GetComponentInParent<fortfire::Live>();
  // Subscribed from Awake to OnDestroy and not by enabling, so being disabled does not end the
  // recording of hits.
  if (auto* live = _live.Get()) live->OnDamageTakenEvent.Subscribe(this, &FracturableDemolishable::OnDamageTaken);
}

void FracturableDemolishable::OnDestroy() {
  if (auto* live = _live.Get()) live->OnDamageTakenEvent.Unsubscribe(this, &FracturableDemolishable::OnDamageTaken);
}

void FracturableDemolishable::OnDamageTaken(Projectile* projectile, int) {
  // Damage without a projectile has no position to offer, so the last recorded point stays.
  if (!projectile) return;
  _lastBlow = projectile->transform().position();
  _hasBlow = true;
}

void FracturableDemolishable::Demolish() {
  if (_demolished) return;
  // Set before Break has run, so repeated calls queue nothing more; a fracture that then fails is
  // not tried again.
  _demolished = true;
  // A killing blow is told to the listeners of the damage only after the death it caused.
  Invoke([this] { Break(); }, 0.0f);
}

// With no hit recorded, the point is the middle of the base, taking the object as one unit tall at
// scale 1 with its origin in the centre. Upright at height 10 with a y scale of 4, that gives
// height 8.
platform::Vector3 FracturableDemolishable::BlowPoint() const {
  if (_hasBlow) return _lastBlow;
  const auto& t = _fracturable->transform();
  return t.position() - t.up() * (0.5f * t.lossyScale().y);
}

void FracturableDemolishable::Break() {
  platform::Fracturable* fracture = _fracturable.Get();
  // The null test must come first, because BlowPoint reads the Fracturable. If the fracture fails,
  // the intact colliders stay on and no debris is set up.
  if (!fracture || !fracture->Fracture(BlowPoint(), _force)) return;
  for (auto& collider : _intactColliders)
    if (auto* c = collider.Get()) c->SetEnabled(false);
  for (auto& piece : fracture->pieces())
    if (auto* object = piece.Get())
      object->AddComponent<SinkingDebris>().Setup(_cleanupDelay, _sinkDuration, _sinkDepth);
}

}  // namespace fortfire
