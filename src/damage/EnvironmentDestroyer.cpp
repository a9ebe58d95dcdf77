/*
 * Swaps a whole model for its pre-cut one and throws the slices apart. Awake gathers this object's
 * own colliders and the slices' bodies, and Start hides the pre-cut model and freezes the slices.
 * TryDestroy turns the colliders off, swaps the models, then frees and throws the slices. The
 * destroyed flag guards both Start and TryDestroy, so after Awake the two may run in either order.
 */
#include "damage/EnvironmentDestroyer.h"

#include "platform/core/GameObject.h"
#include "platform/data/Reflect.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/random/Random.h"
#include "platform/render/ParticleSystem.h"

namespace fortfire {

PLATFORM_COMPONENT(EnvironmentDestroyer);

void EnvironmentDestroyer::Describe(platform::Reflect<EnvironmentDestroyer>& r) {
  r.Field("_entireModel", &EnvironmentDestroyer::_entireModel);
  r.Field("_devidedModel", &EnvironmentDestroyer::_devidedModel);
  r.Field("_destroyingParticleFX", &EnvironmentDestroyer::_destroyingParticleFX);
  r.Field("_explode", &EnvironmentDestroyer::_explode);
  r.Field("_explosionPoint", &EnvironmentDestroyer::_explosionPoint);
  r.Field("_explosionForce", &EnvironmentDestroyer::_explosionForce);
  r.Field("_explosionTorqueForce", &EnvironmentDestroyer::_explosionTorqueForce);
  r.Field("_explosionRadius", &EnvironmentDestroyer::_explosionRadius);
  r.Field("_debug", &EnvironmentDestroyer::_debug);
  r.Property("IsDestroyed", &EnvironmentDestroyer::IsDestroyed);
}

void EnvironmentDestroyer::Awake() {
  _mainColliders.clear();
  for (auto* c : gameObject().GetComponents<platform::Collider>()) _mainColliders.emplace_back(c);
  _slices.clear();
  // The pieces are the pre-cut model's bodies only: a unit, its bones or its parts standing
  // below the scenery's object must not be torn away with it.
  if (auto* divided = _devidedModel.Get())
    for (auto* body : divided->GetComponentsInChildren<platform::Rigidbody>(true)) _slices.emplace_back(body);
}

void EnvironmentDestroyer::Start() {
  // A break may come before Start; hiding and freezing the slices now would undo it.
  if (_isDestroyed) return;
  if (auto* divided = _devidedModel.Get()) divided->SetActive(false);
  for (auto& slice : _slices)
    if (auto* body = slice.Get()) body->SetIsKinematic(true);
}

std::vector<platform::Rigidbody*> EnvironmentDestroyer::Slices() const {
  std::vector<platform::Rigidbody*> out;
  // Slices that no longer exist are left out, so the result can be shorter than the list Awake
  // gathered.
  for (auto& slice : _slices)
    if (auto* body = slice.Get()) out.push_back(body);
  return out;
}

bool EnvironmentDestroyer::TryDestroy() {
  // Only the call that does the breaking returns true, and it does so even when there are no
  // slices to throw.
  if (_isDestroyed) return false;
  if (_debug)
    platform::Log::Debug("[EnvironmentDestroyer] {0} destroying: {1}", gameObject().name(), _slices.size());
  for (auto& collider : _mainColliders)
    if (auto* c = collider.Get()) c->SetEnabled(false);
  if (auto* entire = _entireModel.Get()) entire->SetActive(false);
  // The swap comes before the loop, so the slices are already switched on when the forces reach
  // them.
  if (auto* divided = _devidedModel.Get()) divided->SetActive(true);
  const platform::Vector3 centre = _explosionPoint ? _explosionPoint->position() : transform().position();
  platform::Random& random = platform::Random::Shared();
  for (auto& slice : _slices) {
    platform::Rigidbody* body = slice.Get();
    if (!body) continue;
    // Once under this object, the slices no longer depend on the pre-cut model being active.
    body->transform().SetParent(&transform(), true);
    body->SetIsKinematic(false);
    // Without the explosion the slices are still freed, but get neither push nor spin.
    if (!_explode) continue;
    body->AddExplosionForce(_explosionForce, centre, _explosionRadius, 0.0f, platform::ForceMode::Impulse);
    // The random vector is at most 1 long, so the default torque force of 5 gives a spin impulse
    // between 0 and 5 about a random axis.
    body->AddTorque(random.InsideUnitSphere() * _explosionTorqueForce, platform::ForceMode::Impulse);
  }
  if (auto* fx = _destroyingParticleFX.Get()) fx->Play();
  _isDestroyed = true;
  return true;
}

}  // namespace fortfire
