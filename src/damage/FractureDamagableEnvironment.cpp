/*
 * Breaks scenery by telling the demolishable bodies and fracture bombs below it to go off
 * together. Initialize collects both lists once, from Awake or at the latest from Destroy. Destroy
 * then demolishes the bodies, explodes the bombs, plays the particle effect and marks the scenery
 * destroyed, which makes later calls return early.
 */
#include "damage/FractureDamagableEnvironment.h"

#include "damage/IFracturePiece.h"
#include "platform/core/GameObject.h"
#include "platform/data/Reflect.h"
#include "platform/log/Log.h"
#include "platform/render/ParticleSystem.h"

namespace fortfire {

PLATFORM_COMPONENT(FractureDamagableEnvironment);

void FractureDamagableEnvironment::Describe(platform::Reflect<FractureDamagableEnvironment>& r) {
  r.Base<DamagableEnvironment>();
  r.Field("_initializeOnStart", &FractureDamagableEnvironment::_initializeOnStart);
  r.Field("_destroyParticle", &FractureDamagableEnvironment::_destroyParticle);
  r.Field("_debug", &FractureDamagableEnvironment::_debug);
}

void FractureDamagableEnvironment::Awake() {
  DamagableEnvironment::Awake();
  if (_initializeOnStart) Initialize();
}

void FractureDamagableEnvironment::Initialize() {
  if (_initialized) return;
  platform::Log::Debug("[FractureDamagableEnvironment] {0} initializing, initialized: {1}", gameObject().name(),
                         _initialized);
  _fractureRigids.clear();
  _bombs.clear();
  for (auto* body : GetComponentsInChildren<IDemolishable>(true)) _fractureRigids.emplace_back(body);
  for (auto* bomb : GetComponentsInChildren<IFractureBomb>(true)) _bombs.emplace_back(bomb);
  if (_debug)
    platform::Log::Debug("[FractureDamagableEnvironment] {0}: {1} demolishable bodies, {2} bombs",
                           gameObject().name(), _fractureRigids.size(), _bombs.size());
  _initialized = true;
}

void FractureDamagableEnvironment::Destroy() {
  // With _initializeOnStart off, the lists may still be empty here; when they were already
  // collected this does nothing.
  Initialize();
  if (Destroyed()) return;
  platform::Log::Debug("[FractureDamagableEnvironment] {0} destroying", gameObject().name());
  for (auto& body : _fractureRigids)
    if (auto* b = body.Get()) b->Demolish();
  // Bombs follow the bodies because FractureBlast skips kinematic bodies: it can push only pieces
  // that are loose by then.
  for (auto& bomb : _bombs)
    if (auto* b = bomb.Get()) b->Explode(0.0f);
  if (auto* fx = _destroyParticle.Get()) fx->Play();
  SetDestroyed(true);
}

}  // namespace fortfire
