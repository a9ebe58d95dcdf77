/*
 * Ages a piece of debris each frame, leaves it alone for the delay, then lowers it evenly and
 * destroys its object. BeginSinking runs once, on the first frame that reaches the delay, and
 * takes the piece out of the physics before Update starts moving it.
 */
#include "damage/SinkingDebris.h"

#include <algorithm>

#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/data/Reflect.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/routine/Time.h"

namespace fortfire {

PLATFORM_COMPONENT(SinkingDebris);

void SinkingDebris::Describe(platform::Reflect<SinkingDebris>& r) {
  r.Field("_delay", &SinkingDebris::_delay);
  r.Field("_sinkDuration", &SinkingDebris::_sinkDuration);
  r.Field("_depth", &SinkingDebris::_depth);
  r.Check([](const SinkingDebris& d, platform::Checker& c) {
    // Written as a negated comparison so that NaN fails as well.
    if (!(d._delay >= 0)) c.Fail("_delay", "must not be negative");
    if (!(d._sinkDuration >= 0)) c.Fail("_sinkDuration", "must not be negative");
    if (!(d._depth >= 0)) c.Fail("_depth", "must not be negative");
  });
}

void SinkingDebris::Setup(float delay, float sinkDuration, float depth) {
  _delay = std::max(delay, 0.0f);
  _sinkDuration = std::max(sinkDuration, 0.0f);
  _depth = std::max(depth, 0.0f);
}

void SinkingDebris::Update() {
  if (_gone) return;
  const float dt = platform::Time::deltaTime();
  _age += dt;
  if (_age < _delay) return;
  if (!_sinking) BeginSinking();
  if (_sinkDuration > 0.0f) {
    auto& t = transform();
    // Only the part of the frame after the delay counts: with a delay of 4, an age of 4.1 and a
    // frame of 0.2, it moves for 0.1 s, or 2.5 * 0.1 / 1.5 = 0.17 down.
    t.SetPosition(t.position() - platform::Vector3(0, _depth * std::min(dt, _age - _delay) / _sinkDuration, 0));
  }
  if (_age >= _delay + _sinkDuration) {
    _gone = true;
    platform::Destroy(gameObject());
  }
}

// Out of the physics first, so it goes down through the ground instead of resting on it.
void SinkingDebris::BeginSinking() {
  _sinking = true;
  if (auto* body = GetComponent<platform::Rigidbody>()) {
    body->SetVelocity(platform::Vector3(0.0f));
    body->SetAngularVelocity(platform::Vector3(0.0f));
    body->SetIsKinematic(true);
  }
  for (auto* collider : gameObject().GetComponents<platform::Collider>()) collider->SetEnabled(false);
}

}  // namespace fortfire
