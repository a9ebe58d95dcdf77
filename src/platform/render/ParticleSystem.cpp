/*
 * Steps particle emitters through time. Play opens a cycle with a burst; Simulate then moves and
 * ages the particles, drops the dead ones and emits for the part of the step that lies inside the
 * cycle. `_playing` outlasts `_emitting`, so a finished cycle counts as playing until its last
 * particle dies. New particles all pass through Emit, which stops adding at `_maxParticles`.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/RenderRegistry.h"

namespace platform {

PLATFORM_COMPONENT(ParticleSystem);

namespace {

constexpr float GRAVITY = 9.81f;
// Each system takes the next number, so systems made one after another differ, while the same
// order of creation gives the same seeds in every run.
std::uint64_t g_nextSeed = Random::DEFAULT_SEED;

Color Lerp(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

ParticleSystem::ParticleSystem() : _random(g_nextSeed++) { RenderRegistry<ParticleSystem>::Add(this); }
ParticleSystem::~ParticleSystem() { RenderRegistry<ParticleSystem>::Remove(this); }

void ParticleSystem::OnEnable() {
  if (_playOnAwake) Play();
}

void ParticleSystem::OnDisable() { Stop(true); }

void ParticleSystem::Play() {
  _playing = true;
  _emitting = true;
  _cycleTime = 0.0f;
  _emitDebt = 0.0f;
  Emit(_burstCount);
}

void ParticleSystem::Stop(bool clear) {
  _playing = false;
  _emitting = false;
  if (clear) Clear();
}

void ParticleSystem::Emit(int count) {
  // With 990 living particles and a limit of 1000, Emit(50) adds 10. The rest are dropped, not
  // owed; a negative count adds none.
  const int room = std::max(0, _maxParticles - particleCount());
  for (int i = 0; i < std::min(count, room); ++i) _particles.push_back(Spawn());
}

Particle ParticleSystem::Spawn() {
  // A direction inside the cone around forward, spread evenly over the cone's cap.
  const float spread = glm::radians(std::clamp(_spreadAngle, 0.0f, 180.0f));
  // Area on a sphere grows evenly with the cosine, not with the angle, so the cosine is what gets
  // drawn evenly; an even angle would crowd particles around forward. A spread of 0 gives 1,
  // straight ahead, and 180 gives the range from 1 to -1.
  const float cosTheta = 1.0f - _random.Value() * (1.0f - std::cos(spread));
  const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
  const float phi = _random.Value() * 6.2831853f;
  const Vector3 local(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
  Particle p;
  p.position = transform().position();
  p.velocity = transform().rotation() * local * _startSpeed;
  // The floor keeps ColorAt and SizeAt from dividing by zero.
  p.lifetime = std::max(1e-3f, _startLifetime);
  return p;
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  const Vector3 gravity(0.0f, -GRAVITY * _gravityModifier, 0.0f);
  // Old particles move before new ones are added, so a fresh particle stays at the emitter with
  // age 0 until the next step.
  for (auto& p : _particles) {
    p.age += dt;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });

  if (_playing && _emitting) {
    _cycleTime += dt;
    float emitTime = dt;
    if (_cycleTime >= _duration) {
      if (_looping && _duration > 0) {
        // The part of this step before the cycle's end still emits at the rate.
        emitTime = dt - (_cycleTime - _duration);
        // With a duration of 1, a rate of 10 and 0.9 on the clock, a step of 0.3 owes 1 particle
        // for the 0.1 s before the end. The clock then wraps to 0.2, the next burst goes off, and
        // that 0.2 s owes 2 more below.
        _emitDebt += _rateOverTime * emitTime;
        _cycleTime = std::fmod(_cycleTime, _duration);
        Emit(_burstCount);
        emitTime = _cycleTime;
      } else {
        // A single cycle stops at its exact end, not at the end of the step. With a duration of 0,
        // nothing is left for the rate and only Play's burst appears.
        emitTime = dt - (_cycleTime - _duration);
        _emitting = false;
      }
    }
    _emitDebt += _rateOverTime * std::max(0.0f, emitTime);
    // The fraction is carried over: 10 a second in steps of 0.05 s owes half a particle a step, so
    // one leaves every second step. Rounding each step by itself would emit none.
    const int whole = static_cast<int>(_emitDebt);
    _emitDebt -= static_cast<float>(whole);
    Emit(whole);
  }
  if (_playing && !_emitting && _particles.empty()) _playing = false;
}

void ParticleSystem::SimulateAll(float dt) {
  // Copy: a system's object may be destroyed by nothing here, but new ones may appear.
  const auto all = RenderRegistry<ParticleSystem>::All();
  for (ParticleSystem* s : all)
    if (s->isActiveAndEnabled() && !s->IsDestroyRequested()) s->Simulate(dt);
}

Color ParticleSystem::ColorAt(const Particle& p) const {
  return Lerp(_startColor, _endColor, std::clamp(p.age / p.lifetime, 0.0f, 1.0f));
}

float ParticleSystem::SizeAt(const Particle& p) const {
  const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  return _startSize * (1.0f + (_endSizeScale - 1.0f) * t);
}

}  // namespace platform
